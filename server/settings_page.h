// The driver's property sheet as the printer's settings page: the browser
// page of `velko ui` served through the printer application's resources
// under kSettingsPrefix, editing the printer's default record. A link on
// the printer's page leads there.
//
// Loading the page (after the web password's login, when one is set)
// opens an editing session, or joins the one open: the sheet runs on a
// thread of its own that owns the platform while it works, over the
// printer's defaults as they are then. The page load hands the browser the
// session's token in a cookie (HttpOnly, SameSite=Strict, limited to the
// prefix); API requests without it, POSTs that are not JSON or come from
// another site, and bodies over the limit are refused. OK makes the record
// the printer's defaults; Cancel changes nothing; the session then ends and
// the page offers to open the sheet again.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <pappl/pappl.h>

#include "ui/core/settings_record.h"

namespace velko::server {

inline constexpr const char* kSettingsPrefix = "/velko/settings";

// What the page needs of the printer.
struct PrinterRecord {
  // The printer's default record now.
  std::function<SettingsRecord()> current;
  // Makes RECORD the printer's defaults (stored and announced); why it
  // could not, empty when done.
  std::function<std::string(const SettingsRecord&)> save;
  // Where the record is kept, for the page to say.
  std::string where;
};

class EditingSession;

// Sets PASSWORD as the web password of SYSTEM: PAPPL's own pages and the
// settings page ask for it.
void SetWebPassword(pappl_system_t* system, const std::string& password);

class SettingsPage {
 public:
  // Adds the page's resources to SYSTEM and the link to PRINTER's page.
  SettingsPage(pappl_system_t* system, pappl_printer_t* printer, PrinterRecord defaults);
  // Ends an open session without saving.
  ~SettingsPage();
  SettingsPage(const SettingsPage&) = delete;
  SettingsPage& operator=(const SettingsPage&) = delete;

 private:
  static bool Serve(pappl_client_t* client, void* data);
  bool ServePage(pappl_client_t* client);
  void ShowLogin(pappl_client_t* client, const char* status);
  bool ServeApi(pappl_client_t* client, const std::string& path);
  // The open session, or a new one over the printer's defaults.
  std::shared_ptr<EditingSession> Join();
  // The open session whose token is TOKEN; null when there is none.
  std::shared_ptr<EditingSession> Find(const std::string& token);

  pappl_system_t* system_;
  PrinterRecord defaults_;
  std::mutex mutex_;
  std::shared_ptr<EditingSession> session_;
};

}  // namespace velko::server
