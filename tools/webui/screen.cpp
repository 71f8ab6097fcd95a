// The window tree as JSON for the browser, and the images of its pictures.
#include "tools/webui/screen.h"

#include <string_view>

#include "host/script/control_probe.h"
#include "host/script/surface_image.h"
#include "host/script/text_codec.h"
#include "platform/gdi/gdi.h"
#include "platform/user/painted_surface.h"
#include "platform/user/prompt.h"
#include "platform/user/user.h"

namespace velko::webui {
namespace {

using Json = nlohmann::json;
using script::ControlClass;

std::string Utf8(std::string_view gb2312) { return script::Gb2312ToUtf8(gb2312); }

uint64_t HashPixels(const platform::Surface& s) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  const auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  // Width and height go in first, width in the high 32 bits, so equal pixel lists of different
  // shapes hash apart.
  mix(static_cast<uint64_t>(s.width) << 32 | static_cast<uint32_t>(s.height));
  for (COLORREF c : s.pixels) mix(c);
  return h;
}

std::string Hex(uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the last digit, shifting four bits per step, so the result is always 16 lowercase
  // digits: 255 becomes "00000000000000ff".
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 15];
  return out;
}

// The window's rectangle in its parent's client area (top-level windows:
// on the screen).
void PutRect(Json& j, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // GetParent is asked only for WS_CHILD windows; every other window keeps screen coordinates.
  const HWND parent = (GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : 0;
  POINT at{r.left, r.top};
  // Only the top-left corner moves into client coordinates; width and height come from the screen
  // rectangle unchanged.
  if (parent != 0) ScreenToClient(parent, &at);
  j["x"] = at.x;
  j["y"] = at.y;
  j["w"] = r.right - r.left;
  j["h"] = r.bottom - r.top;
}

std::string_view ButtonKindName(LONG style) {
  // Only the type bits of the style count; an unknown button type is shown as a push button.
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON: return "push";
    case BS_DEFPUSHBUTTON: return "default";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return "check";
    case BS_3STATE:
    case BS_AUTO3STATE: return "check3";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return "radio";
    case BS_GROUPBOX: return "group";
    case BS_OWNERDRAW: return "picture";
    default: return "push";
  }
}

std::string_view StaticKindName(LONG style) {
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return "center";
    case SS_RIGHT: return "right";
    case SS_ICON:
    case SS_BITMAP:
    case SS_OWNERDRAW: return "picture";
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: return "rect";
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_ETCHEDFRAME: return "frame";
    default: return "left";
  }
}

// Icons the platform's statics and buttons hold but do not paint: drawn
// onto the control's own surface so that they can be pictured like the
// owner-drawn ones.
bool PaintShownIcon(HWND control, ControlClass kind) {
  // Statics give their icon through STM_GETICON, buttons through BM_GETIMAGE; a zero handle means
  // nothing to paint and no picture from this path.
  const HICON icon = static_cast<HICON>(kind == ControlClass::Static ? SendMessage(control, STM_GETICON, 0, 0)
                                                                      : SendMessage(control, BM_GETIMAGE, IMAGE_ICON, 0));
  if (icon == 0) return false;
  const HDC dc = GetDC(control);
  if (dc == 0) return false;
  RECT r{};
  GetClientRect(control, &r);
  // The client area is filled with the dialog face color before the icon is drawn at its top-left
  // corner; the brush is deleted right after the fill.
  const HBRUSH face = CreateSolidBrush(platform::kDialogFaceColor);
  FillRect(dc, &r, face);
  DeleteObject(face);
  DrawIcon(dc, 0, 0, icon);
  ReleaseDC(control, dc);
  return true;
}

void PutRange(Json& j, HWND control, ControlClass kind) {
  switch (kind) {
    case ControlClass::ScrollBar: {
      // SIF_ALL asks for every field, though only the range is put into the JSON.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(control, SB_CTL, &info);
      j["min"] = info.nMin;
      j["max"] = info.nMax;
      j["vertical"] = (GetWindowLong(control, GWL_STYLE) & SBS_VERT) != 0;
      break;
    }
    case ControlClass::Trackbar:
      j["min"] = static_cast<int>(SendMessage(control, TBM_GETRANGEMIN, 0, 0));
      j["max"] = static_cast<int>(SendMessage(control, TBM_GETRANGEMAX, 0, 0));
      j["vertical"] = (GetWindowLong(control, GWL_STYLE) & TBS_VERT) != 0;
      break;
    case ControlClass::UpDown: {
      int low = 0, high = 0;
      // UDM_GETRANGE32 writes the low and high bounds through the two pointers.
      SendMessage(control, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
      j["min"] = low;
      j["max"] = high;
      break;
    }
    default: break;
  }
}

Json WindowJson(HWND window, ImageCache& images);

Json Children(HWND window, ImageCache& images) {
  Json list = Json::array();
  // Children are walked in sibling order; a hidden child is skipped together with all its
  // descendants.
  for (HWND child = GetWindow(window, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    list.push_back(WindowJson(child, images));
  }
  return list;
}

Json ControlJson(HWND control, ImageCache& images) {
  // Starts from the probe's description of the control and adds handle, rectangle, kind-specific
  // flags and range.
  Json j = script::ControlToJson(control);
  j["hwnd"] = control;
  PutRect(j, control);
  const LONG style = GetWindowLong(control, GWL_STYLE);
  const ControlClass kind = script::ClassOf(control);
  switch (kind) {
    case ControlClass::Button: j["kind"] = ButtonKindName(style); break;
    case ControlClass::Static:
      j["kind"] = StaticKindName(style);
      j["notify"] = (style & SS_NOTIFY) != 0;
      break;
    case ControlClass::Edit:
      j["readonly"] = (style & ES_READONLY) != 0;
      j["multiline"] = (style & ES_MULTILINE) != 0;
      j["password"] = (style & ES_PASSWORD) != 0;
      break;
    // The low two style bits hold the combo box type in Win32: only a drop-down list is "list",
    // the other types are "edit".
    case ControlClass::ComboBox: j["kind"] = (style & 0x3) == CBS_DROPDOWNLIST ? "list" : "edit"; break;
    default: break;
  }
  PutRange(j, control, kind);
  // The "icon" key comes from ControlToJson; when it is absent it counts as 0, no icon.
  const bool icon = (kind == ControlClass::Static || kind == ControlClass::Button) && j.value("icon", 0) != 0;
  // PaintShownIcon runs only for a control with an icon and paints it before Refresh captures the
  // pixels, so the icon appears in the picture.
  if ((icon && PaintShownIcon(control, kind)) || script::IsOwnerDrawn(control) ||
      platform::PaintedSurface(control) != nullptr) {
    j["image"] = images.Refresh(control, false);
  }
  return j;
}

// A dialog (top-level, or a page inside a sheet): its caption, background
// picture, tabs when it is a property sheet, and its children.
Json DialogJson(HWND dialog, ImageCache& images) {
  Json j;
  j["hwnd"] = dialog;
  j["id"] = GetDlgCtrlID(dialog);
  j["class"] = "#32770";
  j["template"] = platform::DialogTemplateId(dialog);
  j["text"] = Utf8(platform::WindowText(dialog));
  j["enabled"] = IsWindowEnabled(dialog) != FALSE;
  PutRect(j, dialog);
  RECT client{};
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  RECT outer{};
  GetWindowRect(dialog, &outer);
  // The client area's offset inside the outer window: a window at (100,50) whose client origin is
  // at (103,75) gives x 3 and y 25.
  j["client"] = {{"x", origin.x - outer.left}, {"y", origin.y - outer.top}, {"w", client.right}, {"h", client.bottom}};
  // The dialog is captured without its children, which are described and pictured separately
  // below.
  j["image"] = images.Refresh(dialog, false);
  if (platform::IsPropertySheet(dialog)) {
    Json tabs = Json::array();
    for (int i = 0; i < platform::PropertySheetPageCount(dialog); ++i) {
      tabs.push_back(Utf8(platform::PropertySheetPageTitle(dialog, i)));
    }
    j["tabs"] = std::move(tabs);
    j["activeTab"] = platform::PropertySheetActivePage(dialog);
  }
  j["children"] = Children(dialog, images);
  return j;
}

Json WindowJson(HWND window, ImageCache& images) {
  // DialogJson calls Children, which comes back here, so a page inside a sheet appears as a nested
  // dialog.
  if (script::ClassOf(window) == ControlClass::Dialog) return DialogJson(window, images);
  return ControlJson(window, images);
}

std::string_view MessageButtons(UINT type) {
  // Only the button bits of the type count; any unlisted set is shown as a single OK.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return "okcancel";
    case MB_YESNO: return "yesno";
    case MB_YESNOCANCEL: return "yesnocancel";
    case MB_RETRYCANCEL: return "retrycancel";
    case MB_ABORTRETRYIGNORE: return "abortretryignore";
    default: return "ok";
  }
}

Json PromptJson(const platform::WaitingPrompt& p) {
  Json j;
  j["owner"] = p.owner;
  j["caption"] = Utf8(p.caption);
  j["text"] = Utf8(p.text);
  if (p.kind == platform::WaitingPrompt::Kind::MessageBox) {
    j["kind"] = "message";
    j["buttons"] = MessageButtons(p.type);
    // The icon is passed on as the raw MB_ICONMASK bits of the type.
    j["icon"] = p.type & MB_ICONMASK;
  } else {
    j["kind"] = "open";
    j["filter"] = Utf8(p.filter);
    j["initialDir"] = Utf8(p.initial_dir);
    j["defaultExtension"] = Utf8(p.default_extension);
  }
  return j;
}

}  // namespace

// Captures on every call; an empty string means the capture failed, and then the cache entry is
// left as it was.
std::string ImageCache::Refresh(HWND window, bool with_children) {
  const std::optional<platform::Surface> pixels = script::CaptureWindow(window, with_children);
  if (!pixels) return {};
  const uint64_t hash = HashPixels(*pixels);
  // A window seen for the first time gets an entry with hash 0 and no PNG; the png.empty() test
  // makes its first capture encode even if the hash happens to be 0.
  Entry& e = entries_[window];
  if (e.hash != hash || e.png.empty()) {
    e.hash = hash;
    e.png = script::EncodePng(*pixels);
  }
  return Hex(hash);
}

std::optional<std::vector<uint8_t>> ImageCache::Png(HWND window, const std::string& version) const {
  const auto it = entries_.find(window);
  if (it == entries_.end() || it->second.png.empty()) return std::nullopt;
  // A stale version finds nothing, which makes SheetSession::Image capture the screen again.
  if (!version.empty() && version != Hex(it->second.hash)) return std::nullopt;
  return it->second.png;
}

void ImageCache::Prune() { std::erase_if(entries_, [](const auto& e) { return !IsWindow(e.first); }); }

HWND ActionWindow(HWND sheet) {
  const HWND target = platform::ActionTarget(sheet);
  return IsWindow(target) ? target : 0;
}

nlohmann::json ScreenJson(HWND sheet, ImageCache& images) {
  // Pruning first keeps the cache down to windows that still exist before this pass refreshes
  // their pictures.
  images.Prune();
  Json j;
  Json windows = Json::array();
  for (HWND top : platform::TopLevelWindows()) {
    if (!IsWindowVisible(top)) continue;
    windows.push_back(DialogJson(top, images));
  }
  j["windows"] = std::move(windows);
  j["target"] = ActionWindow(sheet);
  const platform::WaitingPrompt* prompt = platform::CurrentPrompt();
  // The "prompt" key is always present, null when nothing waits.
  j["prompt"] = prompt != nullptr ? PromptJson(*prompt) : Json(nullptr);
  return j;
}

}  // namespace velko::webui
