/*
 * Holds a bounded stack of saved matrices, so a group can alter the shared one and restore it
 * after its children. Alloc has to run before the first Push, because at capacity 0 every Push is
 * refused.
 */
#include "dxdraw/view/matrix_stack.h"

#include "lib/assertion.h"

MatrixStack g_matrixStack;

void MatrixStack::Alloc(int32_t depth) {
  m_capacity = depth > 0 ? depth : 0;
  m_entries = m_capacity ? std::make_unique<Matrix[]>(static_cast<size_t>(m_capacity)) : nullptr;
  m_depth = 0;
  m_overflowReported = false;
}

void MatrixStack::Free() {
  m_entries.reset();
  m_capacity = 0;
  m_depth = 0;
}

bool MatrixStack::Push(const Matrix& matrix) {
  if (m_depth >= m_capacity) {
    // Every frame would say it again: once is enough.
    if (!m_overflowReported) {
      m_overflowReported = true;
      ReportAssertion("m_depth < m_capacity", __FILE__, __LINE__,
                      "MatrixStack: the view tree is nested deeper than the stack; the deeper groups are not drawn",
                      AssertContext::kNoThrow);
    }
    return false;
  }
  // With a capacity of 2 the third Push is refused, and its caller must then leave out the
  // matching Pop.
  m_entries[m_depth++] = matrix;
  return true;
}

bool MatrixStack::Pop(Matrix& matrix) {
  if (m_depth <= 0) return false;
  matrix = m_entries[--m_depth];
  return true;
}
