#pragma once
// The transforms of the last few profiles seen, so that a capture that finds the same profile as
// the one before (the usual case: it is read again at every capture, to follow a change) does not
// build its transform again.

#include "SrgbTransform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace colormanage {

class TransformCache
{
public:
    // The transform for these profile bytes, built now or kept from before; nullptr with *problem
    // set for bytes from which none can be made (the answer is kept too).
    std::shared_ptr<const SrgbTransform> transformFor(
        std::string_view profile, ProfileProblem* problem = nullptr);

private:
    struct Entry
    {
        std::string profile;
        std::shared_ptr<const SrgbTransform> transform;
        ProfileProblem problem = ProfileProblem::None;
    };
    static constexpr std::size_t kEntries = 4; // a few monitors, or a profile and its successor
    std::vector<Entry> entries_; // most recently used first
};

} // namespace colormanage
