// Fuzzes an action request's body as `velko ui` reads it: any bytes must
// parse (or be refused as not JSON) without a crash, and the reader must
// give either a list of 1 to kMaxActionsPerRequest actions numbered in order
// with their members in range, or no action and a short message.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/script/action_json.h"

namespace {

using velko::platform::ActionKind;

void Require(bool holds) {
  if (!holds) std::abort();
}

bool HasControl(ActionKind kind) {
  switch (kind) {
    case ActionKind::Click:
    case ActionKind::Select:
    case ActionKind::Type:
    case ActionKind::Clear:
    case ActionKind::Leave:
    case ActionKind::Scroll:
    case ActionKind::Trackbar:
    case ActionKind::Help: return true;
    default: return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (body.is_discarded()) return 0;
  const velko::script::JsonActions read = velko::script::ActionsFromJson(body);
  if (!read.error.empty()) {
    // The message names what is wrong; it never echoes the request at length.
    Require(read.actions.empty() && read.error.size() < 400);
    // The server sends it inside JSON, whatever bytes it holds.
    Require(!nlohmann::json{{"error", read.error}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).empty());
    return 0;
  }
  Require(!read.actions.empty() && read.actions.size() <= velko::script::kMaxActionsPerRequest);
  for (std::size_t i = 0; i < read.actions.size(); ++i) {
    const velko::platform::UserAction& action = read.actions[i];
    Require(action.line == static_cast<int>(i + 1));
    if (HasControl(action.kind)) Require(action.id >= 0 && action.id <= 0xFFFF);
    if (action.kind == ActionKind::Browse) Require(!action.text.empty());
  }
  return 0;
}
