/*
 * Creates the notification handler and fills its nine fields from a list of "name | value" lines
 * before the conductor gets it. ReadReminders maps field names to setters and removes an entry
 * once its line is read, so one map finds unknown, repeated and missing fields. A bad list throws
 * a runtime_error that names the file.
 */
#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "menu/UIManager.h"
#include "platform/core/scene.h"
#include "services/NotificationHandler.h"
#include "setup/Lists.h"
#include "setup/MenuPages.h"

namespace menu {

namespace {

constexpr const char* kFile = "reminders.txt";

// Cuts spaces only, not tabs. A blank string is answered apart, since substr would throw on npos.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Never returns, and callers rely on it: Repeat dereferences its optional right after the check,
// and ReadReminders its iterator.
[[noreturn]] void Malformed(const std::string& line, const std::string& why) {
  throw std::runtime_error(ListPath(kFile).string() + ": \"" + line + "\": " + why);
}

RepeatInterval Repeat(const std::string& line, const std::string& value) {
  const auto repeat = RepeatFromName(value);
  if (!repeat) Malformed(line, "not none, minute, hour, day, week, month or year");
  return *repeat;
}

int64_t Seconds(const std::string& line, const std::string& value) {
  int64_t secs = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), secs);
  // The number must fill the whole value: "3600" passes, while "3600s" stops before the end and is
  // refused, as are 0, negative and overflowing numbers.
  if (error != std::errc() || end != value.data() + value.size() || secs <= 0)
    Malformed(line, "not a number of seconds");
  return secs;
}

// Every field of the list, each given once.
void ReadReminders(NotificationHandler& h) {
  using Setter = std::function<void(const std::string& line, const std::string& value)>;
  auto text = [](std::string& field) {
    return [&field](const std::string&, const std::string& v) { field = v; };
  };
  std::map<std::string, Setter> fields{
      {"FIRE_AT_SECS", [&h](const std::string& l, const std::string& v) { h.FIRE_AT_SECS = Seconds(l, v); }},
      {"REPEAT_INTERVAL",
       [&h](const std::string& l, const std::string& v) { h.REPEAT_INTERVAL = Repeat(l, v); }},
      {"REPEAT_INTERVAL_LongTime",
       [&h](const std::string& l, const std::string& v) { h.REPEAT_INTERVAL_LongTime = Repeat(l, v); }},
      {"titleTxt", text(h.titleTxt)},
      {"bodyTxt", text(h.bodyTxt)},
      {"ticketTxt", text(h.ticketTxt)},
      {"longTimeDidntPlayNotifTitle", text(h.longTimeDidntPlayNotifTitle)},
      {"longTimeDidntPlayNotifBody", text(h.longTimeDidntPlayNotifBody)},
      {"longTimeDidntPlayNotifTicker", text(h.longTimeDidntPlayNotifTicker)},
  };
  for (const std::string& line : ReadList(kFile)) {
    // Splits at the first bar, so a text may hold further bars: "bodyTxt | a | b" gives "a | b".
    // Without a bar the whole line is the name and the value stays empty.
    const auto bar = line.find('|');
    const std::string name = Trim(line.substr(0, bar));
    const std::string value = bar == std::string::npos ? std::string() : Trim(line.substr(bar + 1));
    const auto field = fields.find(name);
    if (field == fields.end()) Malformed(line, "not a field of the reminders, or given twice");
    if (value.empty()) Malformed(line, "expected a field, a bar and its value");
    field->second(line, value);
    fields.erase(field);
  }
  // What is left was never given; the map is sorted, so the first name in that order is reported.
  if (!fields.empty())
    throw std::runtime_error(ListPath(kFile).string() + ": " + fields.begin()->first + " is missing");
}

}  // namespace

void BuildNotificationHandler(Scene& scene, UIManager& ui) {
  auto& handler = scene.CreateObject("NotificationHandler").AddComponent<NotificationHandler>();
  ReadReminders(handler);
  ui.notifHandler = handler;
}

}  // namespace menu
