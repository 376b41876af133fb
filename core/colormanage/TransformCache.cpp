#include "TransformCache.h"

#include <algorithm>

namespace colormanage {

std::shared_ptr<const SrgbTransform> TransformCache::transformFor(
    std::string_view profile, ProfileProblem* problem)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].profile == profile) {
            std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            if (problem)
                *problem = entries_.front().problem;
            return entries_.front().transform;
        }
    }
    Entry entry;
    std::shared_ptr<const SrgbTransform> built = SrgbTransform::create(profile, &entry.problem);
    entry.profile.assign(profile);
    entry.transform = built;
    if (problem)
        *problem = entry.problem;
    entries_.insert(entries_.begin(), std::move(entry));
    if (entries_.size() > kEntries)
        entries_.pop_back();
    return built;
}

} // namespace colormanage
