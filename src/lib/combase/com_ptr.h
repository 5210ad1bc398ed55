#pragma once
// Owns one reference to an interface and releases it when it goes.
#include <utility>

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over the reference that p carries (as every maker returns one).
  explicit ComPtr(T* p) : p_(p) {}
  ComPtr(const ComPtr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Adds a reference of its own to p.
  static ComPtr Share(T* p) {
    if (p) p->AddRef();
    return ComPtr(p);
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void reset(T* p = nullptr) {
    if (p_) p_->Release();
    p_ = p;
  }
  // Hands the reference to the caller.
  [[nodiscard]] T* release() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};
