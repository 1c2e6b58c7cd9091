/*
 * Gives objects a slot in a shared table and raises the slot's generation when they die, so a
 * remembered slot and generation no longer match after the slot is reused, last freed first.
 */
#include "platform/core/ref.h"

namespace detail {

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}

namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

}  // namespace detail

Object::Object() {
  auto& slots = detail::Slots();
  auto& free = detail::FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  detail::Slot& s = detail::Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  detail::FreeSlots().push_back(slot_);
}
