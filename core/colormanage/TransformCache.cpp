/*
 * Finds a transform by comparing the whole profile bytes against a short most-recently-used list.
 * A hit moves to the front. A miss calls SrgbTransform::create and stores its transform or its
 * refusal at the front, dropping the oldest past kEntries.
 */
#include "TransformCache.h"

#include <algorithm>

namespace colormanage {

TransformCache::Answer TransformCache::transformFor(std::string_view profile)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].profile == profile) {
            // Rotating [0, i + 1) brings entry i to the front and moves the entries before it back
            // one.
            std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(i),
                entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return entries_.front().answer;
        }
    }
    auto built = SrgbTransform::create(profile);
    Entry entry { std::string(profile),
        built ? Answer(std::shared_ptr<const SrgbTransform>(std::move(built).value()))
              : Answer(built.problem()) };
    entries_.insert(entries_.begin(), std::move(entry));
    if (entries_.size() > kEntries)
        entries_.pop_back();
    return entries_.front().answer;
}

} // namespace colormanage
