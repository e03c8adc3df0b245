#pragma once
// HeaderEffectCache: the effects of system headers read by the first stage (HeaderEffect),
// kept across the sources that one process parses in turn, so that a header included again
// under the same conditions is not preprocessed and scanned again.
//
// Effects are kept under a key that names the header and everything of the run that its
// reading depends on and that the effect does not check itself (the folders searched, the
// file kind); one key may hold several effects, recorded under different macro states.
// A kept effect is used only while it still holds (HeaderEffect::StillHolds). The kept
// bytes are bounded; past the bound everything is dropped. Safe to use from several threads.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "parser/preprocess/header_effect.h"

namespace preprocess {

class HeaderEffectCache {
public:
    static constexpr std::size_t kDefaultByteLimit = std::size_t{64} << 20;
    // Effects kept under one key; a newer one pushes the oldest out.
    static constexpr std::size_t kMaxEffectsPerKey = 8;

    static HeaderEffectCache& Instance();

    HeaderEffectCache() = default;
    HeaderEffectCache(const HeaderEffectCache&) = delete;
    HeaderEffectCache& operator=(const HeaderEffectCache&) = delete;

    // A kept effect under the key that still holds for the table and the header map; null
    // when there is none.
    std::shared_ptr<const HeaderEffect> Find(const std::string& key, const MacroTable& table,
                                             const HeaderEffect::HeaderMap& headers) const;
    void Keep(const std::string& key, std::shared_ptr<const HeaderEffect> effect);

    void SetByteLimit(std::size_t bytes);
    std::size_t HeldEffects() const;
    // How many times Find has found an effect that holds since the last Clear.
    std::size_t Replays() const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::size_t byteLimit = kDefaultByteLimit;
    std::size_t heldBytes = 0;
    std::size_t heldEffects = 0;
    mutable std::size_t replays = 0;
    std::unordered_map<std::string, std::vector<std::shared_ptr<const HeaderEffect>>> effects;  // newest first
};

}  // namespace preprocess
