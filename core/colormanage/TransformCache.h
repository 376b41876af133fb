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
    // The transform for these profile bytes, built now or kept from before, or why none can be
    // made from them (that answer is kept too).
    using Answer = ProfileResult<std::shared_ptr<const SrgbTransform>>;
    Answer transformFor(std::string_view profile);

private:
    struct Entry
    {
        std::string profile;
        Answer answer;
    };
    static constexpr std::size_t kEntries = 4; // a few monitors, or a profile and its successor
    std::vector<Entry> entries_; // most recently used first
};

} // namespace colormanage
