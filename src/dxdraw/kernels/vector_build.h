#pragma once
// The vector builds of the kernels' span code, one per register width. The widest that the
// processor runs is used; tests may hold the kernels to a narrower one.

enum class VectorBuild { k128, k256, k512 };

VectorBuild ActiveVectorBuild();

// For tests: no build wider than `widest` runs (and none the processor cannot run).
void LimitVectorBuild(VectorBuild widest);

constexpr const char* VectorBuildName(VectorBuild build) {
  return build == VectorBuild::k512 ? "Widest" : build == VectorBuild::k256 ? "Wide" : "Narrow";
}
