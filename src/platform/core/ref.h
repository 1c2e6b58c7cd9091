#pragma once

#include <cstdint>
#include <vector>

// Base of everything that lives in a scene (objects and components). Each one owns a slot in a
// registry; the slot's generation moves on when it dies, so a Ref can tell that its target is gone.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

namespace detail {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
std::vector<Slot>& Slots();
}  // namespace detail

// A weak, generation-checked handle: tests false once the target has been removed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: taking a reference from a pointer is the common case
    if (target) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT

  T* get() const {
    if (slot_ == kNone) return nullptr;
    const detail::Slot& s = detail::Slots()[slot_];
    return s.generation == generation_ ? static_cast<T*>(s.object) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  // Given a target once, whether or not it still stands.
  bool assigned() const { return slot_ != kNone; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  void reset() { slot_ = kNone; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t slot_ = kNone;
  uint32_t generation_ = 0;
};
