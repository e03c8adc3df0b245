#pragma once
// How deep the ultimate-value walk and the resolvers it calls go into an expression tree.
namespace pathwork {

// Trees higher than this are not walked (the walk recurses once per level), and chains of
// dereferences or member accesses longer than this are not followed.
inline constexpr int kMaxWalkHeight = 1000;

}  // namespace pathwork
