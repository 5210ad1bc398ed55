#pragma once
// Saves the shared world matrix across a group's children. Allocated once at start-up.
#include <cstdint>
#include <memory>

#include "dxdraw/view/matrix.h"

class MatrixStack {
 public:
  void Alloc(int32_t depth);
  void Free();
  // Copies the matrix onto the top. Past the capacity nothing is written: false, reported once.
  bool Push(const Matrix& matrix);
  // Copies the top into the matrix and removes it; false (matrix untouched) when empty.
  bool Pop(Matrix& matrix);
  int32_t Depth() const { return m_depth; }

 private:
  std::unique_ptr<Matrix[]> m_entries;
  int32_t m_capacity = 0;
  int32_t m_depth = 0;
  bool m_overflowReported = false;
};

extern MatrixStack g_matrixStack;
constexpr int32_t kMatrixStackDepth = 128;

// Pushes a matrix for one group's walk and pops it back when the walk ends, however it ends.
class MatrixStackFrame {
 public:
  explicit MatrixStackFrame(Matrix* matrix) : m_matrix(matrix), m_pushed(g_matrixStack.Push(*matrix)) {}
  ~MatrixStackFrame() {
    if (m_pushed) g_matrixStack.Pop(*m_matrix);
  }
  MatrixStackFrame(const MatrixStackFrame&) = delete;
  MatrixStackFrame& operator=(const MatrixStackFrame&) = delete;
  bool Pushed() const { return m_pushed; }

 private:
  Matrix* m_matrix;
  bool m_pushed;
};
