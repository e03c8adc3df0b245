/*
 * Keeps recorded effects in memory by key and hands back the newest one that still holds for the
 * caller's table and header map. One mutex guards the map, the counts and the limit, but the check
 * itself runs without it. Keep stays within the byte limit by dropping everything at once, and
 * bounds the list of each key separately.
 */
#include "parser/preprocess/header_effect_cache.h"

#include <utility>

namespace preprocess {

HeaderEffectCache& HeaderEffectCache::Instance() {
    static HeaderEffectCache cache;
    return cache;
}

std::shared_ptr<const HeaderEffect> HeaderEffectCache::Find(const std::string& key, const MacroTable& table,
                                                            const HeaderEffect::HeaderMap& headers) const {
    std::vector<std::shared_ptr<const HeaderEffect>> candidates;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto kept = effects.find(key);
        if (kept == effects.end()) return nullptr;
        // The copied shared pointers keep these effects alive if another thread runs Keep or Clear
        // during the check.
        candidates = kept->second;
    }
    // Checked outside the lock: the check asks the header file cache, which may read files.
    for (const auto& effect : candidates) {
        if (!effect->StillHolds(table, headers)) continue;
        std::lock_guard<std::mutex> lock(mutex);
        ++replays;
        return effect;
    }
    return nullptr;
}

void HeaderEffectCache::Keep(const std::string& key, std::shared_ptr<const HeaderEffect> effect) {
    // Finish gives null for a reading that cannot be repeated.
    if (effect == nullptr) return;
    std::lock_guard<std::mutex> lock(mutex);
    const std::size_t bytes = effect->Bytes();
    if (bytes > byteLimit) return;
    if (heldBytes + bytes > byteLimit) {
        effects.clear();
        heldBytes = 0;
        heldEffects = 0;
    }
    // Taken after the clear above, which would leave an earlier reference dangling.
    std::vector<std::shared_ptr<const HeaderEffect>>& list = effects[key];
    list.insert(list.begin(), std::move(effect));
    heldBytes += bytes;
    ++heldEffects;
    if (list.size() > kMaxEffectsPerKey) {
        heldBytes -= list.back()->Bytes();
        --heldEffects;
        list.pop_back();
    }
}

void HeaderEffectCache::SetByteLimit(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex);
    // A lower limit drops nothing yet; the next Keep applies it.
    byteLimit = bytes;
}

std::size_t HeaderEffectCache::HeldEffects() const {
    std::lock_guard<std::mutex> lock(mutex);
    return heldEffects;
}

std::size_t HeaderEffectCache::Replays() const {
    std::lock_guard<std::mutex> lock(mutex);
    return replays;
}

void HeaderEffectCache::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    effects.clear();
    heldBytes = 0;
    heldEffects = 0;
    replays = 0;
}

}  // namespace preprocess
