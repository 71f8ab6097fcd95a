// The sheet run behind the browser, and the answers it gives.
#include "tools/webui/sheet_session.h"

#include <algorithm>
#include <system_error>

#include "host/script/control_probe.h"
#include "host/script/text_codec.h"
#include "platform/kernel/drive.h"
#include "platform/user/prompt.h"
#include "platform/user/user.h"

namespace velko::webui {
namespace {

using Json = nlohmann::json;
using platform::ActionKind;

// Invalid UTF-8 is replaced rather than thrown on, and non-ASCII text is not escaped.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Reply JsonReply(int status, const Json& j) { return Reply{status, Dump(j)}; }

Reply ErrorReply(int status, const std::string& message) { return JsonReply(status, Json{{"error", message}}); }

// Actions that address a control by id; for these, Refuse checks that the control exists on the
// action window.
bool NeedsControl(ActionKind kind) {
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

std::string_view OutcomeName(host::SheetOutcome outcome) {
  switch (outcome) {
    case host::SheetOutcome::Ok: return "ok";
    case host::SheetOutcome::Cancelled: return "cancel";
    // Any other outcome yields an empty name, which Screen turns into null.
    default: return "";
  }
}

}  // namespace

SheetSession::SheetSession(host::Driver& driver, JobQueue& queue, RecordSink sink)
    : driver_(driver),
      queue_(queue),
      sink_(std::move(sink)),
      calls_(driver),
      sheet_(calls_, driver.Current()),
      input_(queue, [this](const platform::UserAction& a) { return Refuse(a); },
             [this](const std::string& error) { return Answer(error); }) {}

host::SheetOutcome SheetSession::Run(std::unique_lock<std::mutex>* platform) {
  // The platform lock is handed to the input source so it is let go only while Next waits for a
  // job.
  input_.ReleaseWhileWaiting(platform);
  const platform::ScopedInputSource scope(input_);
  platform::ClearUserRecords();
  sheet_.Open();
  for (;;) {
    while (sheet_.sheet() != 0) {
      // A null action means the queue closed; a failed Apply is reported as a fault, which
      // BrowserInput keeps for the current job, and the job is answered on the next Next.
      const std::optional<platform::UserAction> action = platform::NextUserAction();
      if (!action) break;
      const platform::ActionResult result = sheet_.Apply(*action);
      if (!result) platform::ReportInputFault(&*action, result.error);
    }
    outcome_ = sheet_.outcome();
    // Leaves when the sheet was not confirmed, the record was saved, or the queue is closed;
    // otherwise a failed save reopens the sheet for another OK.
    if (outcome_ != host::SheetOutcome::Ok || Save() || queue_.closed()) break;
    // The edits are kept: the sheet opens again over them, and OK's reply
    // says why the record was not written.
    platform::ReportInputFault(nullptr, save_error_ + "; the sheet stays open (OK tries again, Cancel gives up)");
    sheet_.Open();
    outcome_ = sheet_.outcome();
  }
  sheet_.Close();
  // The order matters: FinishCurrent answers the job in flight, Close makes later Calls 503, and
  // Drain hands out what is left, reading jobs still run and action jobs 409.
  input_.FinishCurrent();
  queue_.Close();
  for (const std::shared_ptr<Job>& job : queue_.Drain()) {
    job->reply.set_value(job->actions.empty() && job->work ? job->work() : ErrorReply(409, "the sheet has ended"));
  }
  return outcome_;
}

std::string SheetSession::Refuse(const platform::UserAction& a) {
  const platform::WaitingPrompt* prompt = platform::CurrentPrompt();
  using Kind = platform::WaitingPrompt::Kind;
  // An open prompt narrows the allowed actions before anything else is checked.
  if (prompt != nullptr && prompt->kind == Kind::MessageBox && a.kind != ActionKind::Answer) {
    return "a message box is open: answer it first";
  }
  if (prompt != nullptr && prompt->kind == Kind::OpenFile && a.kind != ActionKind::Browse &&
      a.kind != ActionKind::Cancel) {
    return "the open-file dialog is open: choose a file or cancel it first";
  }
  if (a.kind == ActionKind::Answer && (prompt == nullptr || prompt->kind != Kind::MessageBox)) {
    return "no message box is open";
  }
  if (a.kind == ActionKind::Browse) {
    if (prompt == nullptr || prompt->kind != Kind::OpenFile) return "no open-file dialog is open";
    // The path must map onto drive C:; the error text shows it converted to UTF-8.
    if (!platform::MapWindowsPath(a.text)) return "the path " + script::Gb2312ToUtf8(a.text) + " is not on drive C:";
  }
  // Actions that need no control pass once the prompt checks above are met.
  if (!NeedsControl(a.kind)) return {};
  const HWND target = ActionWindow(sheet_.sheet());
  if (target == 0) return "no dialog or page is open";
  if (platform::FindActionControl(target, a.id) == 0) {
    return "no control " + std::to_string(a.id) + " on dialog " + std::to_string(platform::DialogTemplateId(target));
  }
  return {};
}

bool SheetSession::Save() {
  // With no save callback the sheet ends as saved, but saved_ stays false, so the screen shows no
  // "saved" key.
  if (!sink_.save) return true;
  save_error_ = sink_.save(driver_.Current());
  saved_ = save_error_.empty();
  return saved_;
}

Json SheetSession::Screen() {
  Json j = ScreenJson(sheet_.sheet(), images_);
  const std::string_view ended = OutcomeName(outcome_);
  j["ended"] = ended.empty() ? Json(nullptr) : Json(ended);
  if (saved_) j["saved"] = sink_.where;
  if (sink_.reopen) j["reopen"] = true;
  if (!save_error_.empty()) j["saveError"] = save_error_;
  const auto& help = platform::UserRecords().help;
  // The count lets the page tell a new help request from the last one it saw, even when both are
  // alike.
  j["helpCount"] = help.size();
  if (!help.empty()) {
    const platform::HelpRecord& h = help.back();
    // A help topic counts as found only when its table was read as well.
    j["help"] = {{"control", h.control_id}, {"context", h.context}, {"found", h.found && h.table_ok},
                 {"file", script::Gb2312ToUtf8(h.file)}};
  }
  return j;
}

Reply SheetSession::Answer(const std::string& error) {
  Json j = Screen();
  if (!error.empty()) j["error"] = error;
  // Refusals and faults answer 400, but the reply still carries the whole screen.
  return JsonReply(error.empty() ? 200 : 400, j);
}

Reply SheetSession::State() { return JsonReply(200, Screen()); }

Reply SheetSession::Image(HWND window, const std::string& version) {
  std::optional<std::vector<uint8_t>> png = images_.Png(window, version);
  // When there is no PNG for this window, or its version is stale, and the window still exists,
  // describing the screen refreshes every picture; the second lookup then takes any version.
  if (!png && IsWindow(window)) {
    Screen();  // pictures are made as the screen is described
    png = images_.Png(window, {});
  }
  if (!png) return ErrorReply(404, "no picture of window " + std::to_string(window));
  return Reply{200, std::string(png->begin(), png->end()), "image/png"};
}

Reply SheetSession::Files(const std::string& folder_utf8) {
  const std::optional<std::string> folder = script::Utf8ToGb2312(folder_utf8);
  // The folder name must convert to GB2312 before it can be mapped; otherwise the answer is 400.
  if (!folder) return ErrorReply(400, "the folder name has a character that GB2312 cannot hold");
  const std::optional<std::filesystem::path> path = platform::MapWindowsPath(*folder);
  std::error_code error;
  if (!path || !std::filesystem::is_directory(*path, error)) {
    return ErrorReply(400, folder_utf8 + " is no folder on drive C:");
  }
  Json entries = Json::array();
  for (const auto& entry : std::filesystem::directory_iterator(*path, error)) {
    std::string windows = *folder;
    // A separator is added only when missing: "C:\X" and "a.txt" give "C:\X\a.txt".
    if (windows.empty() || (windows.back() != '\\' && windows.back() != '/')) windows += '\\';
    windows += entry.path().filename().string();
    // Entries whose Windows name does not map back onto drive C: are left out of the list.
    if (!platform::MapWindowsPath(windows)) continue;
    // The error_code overloads keep a failing entry from throwing; folders always report size 0.
    const bool is_folder = entry.is_directory(error);
    entries.push_back({{"name", script::Gb2312ToUtf8(entry.path().filename().string())},
                       {"folder", is_folder},
                       {"size", is_folder ? 0 : static_cast<int64_t>(entry.file_size(error))}});
  }
  std::sort(entries.begin(), entries.end(), [](const Json& a, const Json& b) {
    // Folders come before files, and within each group names are ordered by their UTF-8 bytes.
    if (a["folder"] != b["folder"]) return a["folder"].get<bool>();
    return a["name"].get<std::string>() < b["name"].get<std::string>();
  });
  return JsonReply(200, Json{{"folder", folder_utf8}, {"entries", std::move(entries)}});
}

}  // namespace velko::webui
