#pragma once
// How deep the ultimate-value walk and the resolvers it calls go into an expression tree.
namespace pathwork {

// Trees higher than this are not walked (the walk recurses once per level), and chains of
// dereferences or member accesses longer than this are not followed.
inline constexpr int kMaxWalkHeight = 1000;

// Replays of loop bodies that one ultimate path-condition walk makes at most: a loop whose
// condition stays constantly true (do ... while (1) left through its end) would replay for
// ever. Every replay lists the loop's conditions again, each handed over in a buffer of at
// least 2,000 characters, so the bound also bounds the result: at 1,000 a pass of two
// conditions hands over 4 MB.
inline constexpr int kMaxLoopReplays = 1000;

}  // namespace pathwork
