// The PAPPL system: one printer whose driver callbacks and PDF/PostScript
// filter feed the print module through JobOutput.
#include "server/printer_app.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include <pappl/pappl.h>

#include <semaphore.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <thread>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/default_settings.h"
#include "print/job/mapped_file.h"
#include "print/output_file.h"
#include "print/print_error.h"
#include "server/job_output.h"
#include "server/job_record.h"
#include "server/settings_page.h"
#include "server/queue_order.h"
#include "server/settings_store.h"
#include "server/state_file.h"
#include "ui/core/page_tables.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace velko::server {
namespace {

constexpr const char* kDriverName = "velko";
constexpr const char* kPrinterName = "Velko";
constexpr const char* kDriverFormat = "application/vnd.velko-job";
constexpr int kDpi = 600;
constexpr int kMarginHmm = 423;  // a sixth of an inch, as page printers print
constexpr const char* kSources[] = {"auto", "tray-1", "tray-2"};
constexpr const char* kTypes[] = {"stationery", "transparency", "labels", "stationery-heavyweight", "envelope"};
// Jobs the queue takes before it answers busy: PAPPL's default of one job
// turns every client away while a job prints; the bound keeps a runaway
// client from filling the spool.
constexpr int kMaxActiveJobs = 1000;

// What the callbacks share; PAPPL's job callbacks carry no data of ours and
// there is one printer in the process.
struct Server {
  std::mutex mutex;
  SettingsRecord stored{};  // the record as last saved
  std::filesystem::path recordPath;
  std::vector<std::string> media;       // PWG names of the paper table and the custom range
  std::vector<std::string> vendorNames;
  std::vector<std::string> watermarks;  // watermark-supported
  std::filesystem::path statePath;      // PAPPL's state: the printer and its queue
  QueueOrder order;
  JobGate gate;
  // Touched by PAPPL's main loop only (the watch and the save callback).
  bool startPaused = false;  // the saved printer was paused by its user
  bool watching = false;
  std::atomic<bool> stopping = false;    // a stop signal came: no new job starts
  std::atomic<bool> userPaused = false;  // the printer's pause when the signal came
};
Server* g_server = nullptr;

std::string PwgName(MediaSize size) {
  if (pwg_media_t* pwg = pwgMediaForSize(size.width, size.height); pwg && pwg->pwg) return pwg->pwg;
  char name[128];
  pwgFormatSizeName(name, sizeof name, "custom", nullptr, size.width, size.height, nullptr);
  return name;
}

pappl_media_col_t MediaCol(const JobAttributes& a) {
  pappl_media_col_t col{};
  const MediaSize size = a.media.value_or(MediaSize{21000, 29700});
  col.size_width = size.width;
  col.size_length = size.height;
  col.left_margin = col.right_margin = col.top_margin = col.bottom_margin = kMarginHmm;
  std::snprintf(col.size_name, sizeof col.size_name, "%s", PwgName(size).c_str());
  std::snprintf(col.source, sizeof col.source, "%s", a.mediaSource.value_or("auto").c_str());
  std::snprintf(col.type, sizeof col.type, "%s", a.mediaType.value_or("stationery").c_str());
  return col;
}

// --- From PAPPL's values to JobAttributes ----------------------------------

std::optional<ColorChoice> ColorOf(pappl_color_mode_t mode) {
  if (mode & (PAPPL_COLOR_MODE_MONOCHROME | PAPPL_COLOR_MODE_BI_LEVEL)) return ColorChoice::kMonochrome;
  if (mode & PAPPL_COLOR_MODE_COLOR) return ColorChoice::kColor;
  return std::nullopt;
}

std::optional<Quality> QualityOf(ipp_quality_t quality) {
  switch (quality) {
    case IPP_QUALITY_DRAFT: return Quality::kDraft;
    case IPP_QUALITY_HIGH: return Quality::kHigh;
    case IPP_QUALITY_NORMAL: return Quality::kNormal;
    default: return std::nullopt;
  }
}

void AddMedia(JobAttributes& a, const pappl_media_col_t& media) {
  if (media.size_width > 0 && media.size_length > 0) a.media = MediaSize{media.size_width, media.size_length};
  if (media.source[0]) a.mediaSource = media.source;
  if (media.type[0]) a.mediaType = media.type;
}

// The printer's current defaults, vendor ones included.
JobAttributes PrinterDefaults(pappl_printer_t* printer) {
  pappl_pr_driver_data_t data;
  papplPrinterGetDriverData(printer, &data);
  JobAttributes a;
  AddMedia(a, data.media_default);
  a.orientation = data.orient_default;
  a.color = ColorOf(data.color_default);
  a.quality = QualityOf(data.quality_default);
  ipp_t* attrs = papplPrinterGetDriverAttributes(printer);
  for (const VendorAttribute& v : kVendorAttributes) {
    const std::string name = std::string(v.name) + "-default";
    if (ipp_attribute_t* attr = ippFindAttribute(attrs, name.c_str(), IPP_TAG_ZERO)) {
      char value[256];
      ippAttributeString(attr, value, sizeof value);
      a.vendor.emplace(std::string(v.name), value);
    }
  }
  ippDelete(attrs);
  return a;
}

// The printer's defaults as a record: the stored record with the printer's
// default attributes (changed through IPP or the web page) applied.
SettingsRecord CurrentDefaults(pappl_printer_t* printer) {
  SettingsRecord stored;
  {
    std::lock_guard lock(g_server->mutex);
    stored = g_server->stored;
  }
  return JobRecord(stored, PrinterDefaults(printer));
}

// The record of JOB: the printer's defaults, then the job's own attributes
// (PAPPL fills the standard ones in from the defaults; vendor ones only
// when the job sent them, so the record gives the rest).
SettingsRecord RecordOfJob(pappl_job_t* job, const pappl_pr_options_t& options) {
  JobAttributes a;
  AddMedia(a, options.media);
  a.orientation = options.orientation_requested;
  a.copies = options.copies;
  a.color = ColorOf(options.print_color_mode);
  a.quality = QualityOf(options.print_quality);
  for (int i = 0; i < options.num_vendor; ++i) a.vendor.emplace(options.vendor[i].name, options.vendor[i].value);
  return JobRecord(CurrentDefaults(papplJobGetPrinter(job)), a);
}

// --- The job -----------------------------------------------------------------

// One job in progress, kept as the job's data between the raster callbacks.
struct JobState {
  std::optional<JobOutput> output;
  std::vector<uint8_t> row;
};

JobOutput::Hooks HooksOf(pappl_job_t* job) {
  return {[job] { return papplJobIsCanceled(job); }, [job] { papplJobSetImpressionsCompleted(job, 1); },
          [job](const std::string& message) { papplLogJob(job, PAPPL_LOGLEVEL_WARN, "%s", message.c_str()); }};
}

// The file a file:// folder device gives JOB: <folder>/<job name>.<ext>,
// named as PAPPL's file device names it; nothing for other devices.
std::optional<std::filesystem::path> FileOutputOf(pappl_job_t* job) {
  const char* uri = papplPrinterGetDeviceURI(papplJobGetPrinter(job));
  char scheme[32], userpass[32], host[256], resource[1024];
  int port = 0;
  if (!uri || httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, userpass, sizeof userpass, host,
                              sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK ||
      std::strcmp(scheme, "file") != 0) {
    return std::nullopt;
  }
  std::string folder = resource, ext = "prn";
  if (const auto query = folder.find('?'); query != std::string::npos) {
    if (folder.compare(query + 1, 4, "ext=") == 0) ext = folder.substr(query + 5);
    folder.resize(query);
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  std::string name = std::string(papplJobGetName(job)) + "." + ext;
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 0x7f || (u & 0x80) || c == '/') c = '_';
  }
  return std::filesystem::path(folder) / name;
}

// The file device opens the job's file when the job starts; a job that
// sends nothing removes that empty file, so a failed or cancelled job
// leaves no output behind.
void DiscardOutput(pappl_job_t* job) {
  const auto file = FileOutputOf(job);
  std::error_code error;
  if (file && std::filesystem::is_regular_file(*file, error) && std::filesystem::file_size(*file, error) == 0) {
    std::filesystem::remove(*file, error);
  }
}

// As a job starts and ends: the queue prints oldest first (queue_order.h).
void JobStarted(pappl_job_t* job) {
  g_server->gate.Enter(papplJobGetPrinter(job), papplJobGetID(job));
  g_server->order.Release(papplJobGetPrinter(job));
}
void JobEnding(pappl_job_t* job) {
  g_server->order.HoldAllButOldest(papplJobGetPrinter(job), true);
  g_server->gate.Leave(papplJobGetID(job));
}

// Ends JOB with MESSAGE as its state message; false for PAPPL to abort it.
bool Fail(pappl_job_t* job, const std::string& message) {
  JobEnding(job);
  papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", message.c_str());
  papplJobSetMessage(job, "%s", message.c_str());
  papplJobSetReasons(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, PAPPL_JREASON_NONE);
  DiscardOutput(job);
  return false;
}

// Runs STEP, turning the print module's errors into the job's message.
template <typename Step>
bool Guarded(pappl_job_t* job, Step&& step) {
  try {
    step();
    return true;
  } catch (const JobCancelled&) {
    DiscardOutput(job);
    JobEnding(job);
    return false;
  } catch (const print::PrintError& e) {
    return Fail(job, e.what());
  } catch (const std::exception& e) {
    return Fail(job, std::string("the job failed: ") + e.what());
  }
}

// A file:// folder gets the job file written beside it and renamed into
// place (complete or not at all), not through the device PAPPL opened: two
// jobs PAPPL started together share that device, and the first to end
// closes it.
void SendToDevice(JobOutput& output, pappl_job_t* job, pappl_device_t* device) {
  if (const auto file = FileOutputOf(job)) {
    print::OutputFile out(*file);
    output.Finish([&out](std::span<const uint8_t> bytes) { out.Write(bytes); });
    out.Commit();
    return;
  }
  output.Finish([device](std::span<const uint8_t> bytes) {
    if (papplDeviceWrite(device, bytes.data(), bytes.size()) < 0) {
      throw print::PrintError("the printer's device did not take the job");
    }
  });
  papplDeviceFlush(device);
}

JobState* StateOf(pappl_job_t* job) { return static_cast<JobState*>(papplJobGetData(job)); }

bool StartJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*) {
  JobStarted(job);
  auto state = std::make_unique<JobState>();
  if (!Guarded(job, [&] { state->output.emplace(RecordOfJob(job, *options), HooksOf(job)); })) {
    return false;  // PAPPL ends the job without calling EndJob
  }
  papplJobSetData(job, state.release());
  return true;
}

bool StartPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*, unsigned) {
  JobState* state = StateOf(job);
  if (!state || !state->output) return false;
  const auto& h = options->header;
  state->row.resize(std::size_t(h.cupsWidth) * 3);
  return Guarded(job, [&] {
    state->output->pages().StartPage({h.cupsWidth, h.cupsHeight, double(h.HWResolution[0]), double(h.HWResolution[1])});
  });
}

// A line of the page as 8-bit RGB: PAPPL sends sRGB, sGray (white 255) or
// black (black 255), eight bits, or one-bit black when forced.
const uint8_t* RgbLine(const cups_page_header2_t& h, const unsigned char* line, std::vector<uint8_t>& row) {
  if (h.cupsBitsPerPixel == 24) return line;
  for (unsigned x = 0; x < h.cupsWidth; ++x) {
    uint8_t v;
    if (h.cupsBitsPerPixel == 1) {
      v = (line[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
    } else {
      v = h.cupsColorSpace == CUPS_CSPACE_K ? uint8_t(255 - line[x]) : line[x];
    }
    row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
  }
  return row.data();
}

bool WriteLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*, unsigned, const unsigned char* line) {
  JobState* state = StateOf(job);
  if (!state || !state->output) return false;
  return Guarded(job, [&] { state->output->pages().WriteLine(RgbLine(options->header, line, state->row)); });
}

bool EndPage(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t*, unsigned) {
  JobState* state = StateOf(job);
  if (!state || !state->output) return false;
  return Guarded(job, [&] { state->output->pages().EndPage(); });
}

bool EndJob(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
  JobState* state = StateOf(job);
  papplJobSetData(job, nullptr);
  bool ok = false;
  if (state && state->output && !papplJobIsCanceled(job)) {
    ok = Guarded(job, [&] { SendToDevice(*state->output, job, device); });
  } else {
    DiscardOutput(job);
  }
  delete state;
  JobEnding(job);
  return ok;
}

// PDF, PostScript, PNG and JPEG: the print module reads the spooled file,
// Ghostscript rendering straight into the page box, pictures fitted into
// it as the command line prints them (PAPPL's own image filter would repeat
// a picture for every copy, which the job header carries, and gave blank
// monochrome pages).
// PAPPL releasing held new jobs also releases one whose document is still
// coming in, and would start it with no file (the queue's holds keep ours
// from that; a user's release can still do it).
constexpr const char* kNoDocument = "the job was started before its document was in; send it again";

bool FilterDocument(pappl_job_t* job, pappl_device_t* device, void*) {
  JobStarted(job);
  if (!papplJobGetFilename(job)) return Fail(job, kNoDocument);
  pappl_pr_options_t* options = papplJobCreatePrintOptions(job, 0, true);
  const bool ok = Guarded(job, [&] {
    JobOutput output(RecordOfJob(job, *options), HooksOf(job));
    print::ReadDocument(papplJobGetFilename(job), output.pageBox(), {}, output.pages());
    SendToDevice(output, job, device);
  });
  papplJobDeletePrintOptions(options);
  JobEnding(job);
  return ok;
}

// Printer data sent as it is (the format of the job files).
bool PrintRaw(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
  JobStarted(job);
  if (!papplJobGetFilename(job)) return Fail(job, kNoDocument);
  const bool ok = Guarded(job, [&] {
    const print::MappedFile data(papplJobGetFilename(job));
    const auto file = FileOutputOf(job);
    if (!file) {
      if (papplDeviceWrite(device, data.bytes().data(), data.bytes().size()) < 0) {
        throw print::PrintError("the printer's device did not take the job");
      }
      papplDeviceFlush(device);
      return;
    }
    print::OutputFile out(*file);
    out.Write(data.bytes());
    out.Commit();
  });
  JobEnding(job);
  return ok;
}

// --- The driver ----------------------------------------------------------------

void AddVendorAttributes(ipp_t* attrs, const JobAttributes& defaults, const std::vector<std::string>& watermarks) {
  for (const VendorAttribute& v : kVendorAttributes) {
    const std::string name(v.name), def = name + "-default", sup = name + "-supported";
    const std::string value = defaults.vendor.at(name);
    if (v.kind == VendorKind::kBoolean) {
      ippAddBoolean(attrs, IPP_TAG_PRINTER, sup.c_str(), 1);
      ippAddBoolean(attrs, IPP_TAG_PRINTER, def.c_str(), value == "true");
    } else if (v.kind == VendorKind::kKeyword) {
      std::vector<const char*> values;
      for (const std::string& w : watermarks) values.push_back(w.c_str());
      ippAddStrings(attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, sup.c_str(), int(values.size()), nullptr, values.data());
      ippAddString(attrs, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, def.c_str(), nullptr, value.c_str());
    } else {
      if (name == "pages-per-sheet") {
        const int pages[] = {1, 2, 4};
        ippAddIntegers(attrs, IPP_TAG_PRINTER, IPP_TAG_INTEGER, sup.c_str(), 3, pages);
      } else {
        ippAddRange(attrs, IPP_TAG_PRINTER, sup.c_str(), v.low, v.high);
      }
      ippAddInteger(attrs, IPP_TAG_PRINTER, IPP_TAG_INTEGER, def.c_str(), std::stoi(value));
    }
  }
}

pappl_color_mode_t ColorDefault(const JobAttributes& a) {
  return a.color == ColorChoice::kMonochrome ? PAPPL_COLOR_MODE_MONOCHROME : PAPPL_COLOR_MODE_COLOR;
}

ipp_quality_t QualityDefault(const JobAttributes& a) {
  return a.quality == Quality::kDraft ? IPP_QUALITY_DRAFT : a.quality == Quality::kHigh ? IPP_QUALITY_HIGH : IPP_QUALITY_NORMAL;
}

// The defaults of DATA as the record says.
void SetDefaults(pappl_pr_driver_data_t& data, const JobAttributes& defaults) {
  data.color_default = ColorDefault(defaults);
  data.quality_default = QualityDefault(defaults);
  data.orient_default = ipp_orient_t(defaults.orientation.value_or(3));
  data.media_default = MediaCol(defaults);
}

bool DriverCallback(pappl_system_t*, const char*, const char*, const char*, pappl_pr_driver_data_t* data,
                    ipp_t** attrs, void*) {
  Server& s = *g_server;
  const JobAttributes defaults = DefaultAttributes(s.stored);
  data->rstartjob_cb = StartJob;
  data->rstartpage_cb = StartPage;
  data->rwriteline_cb = WriteLine;
  data->rendpage_cb = EndPage;
  data->rendjob_cb = EndJob;
  data->printfile_cb = PrintRaw;
  data->format = kDriverFormat;
  std::snprintf(data->make_and_model, sizeof data->make_and_model, "Velko Color Page Printer");
  data->ppm = 20;
  data->ppm_color = 20;
  data->kind = pappl_kind_t(PAPPL_KIND_DOCUMENT | PAPPL_KIND_PHOTO);
  data->color_supported = pappl_color_mode_t(PAPPL_COLOR_MODE_AUTO | PAPPL_COLOR_MODE_COLOR | PAPPL_COLOR_MODE_MONOCHROME);
  SetDefaults(*data, defaults);
  data->raster_types = pappl_raster_type_t(PAPPL_PWG_RASTER_TYPE_SRGB_8 | PAPPL_PWG_RASTER_TYPE_SGRAY_8);
  data->num_resolution = 1;
  data->x_resolution[0] = data->y_resolution[0] = kDpi;
  data->x_default = data->y_default = kDpi;
  data->left_right = data->bottom_top = kMarginHmm;
  data->num_media = int(std::min<std::size_t>(s.media.size(), PAPPL_MAX_MEDIA));
  for (int i = 0; i < data->num_media; ++i) data->media[i] = s.media[i].c_str();
  data->num_source = int(std::size(kSources));
  for (int i = 0; i < data->num_source; ++i) {
    data->source[i] = kSources[i];
    data->media_ready[i] = data->media_default;
    std::snprintf(data->media_ready[i].source, sizeof data->media_ready[i].source, "%s", kSources[i]);
  }
  data->num_type = int(std::size(kTypes));
  for (int i = 0; i < data->num_type; ++i) data->type[i] = kTypes[i];
  // PAPPL reads the default output bin of every job.
  data->num_bin = 1;
  data->bin[0] = "face-down";
  data->bin_default = 0;
  data->num_vendor = int(s.vendorNames.size());
  for (int i = 0; i < data->num_vendor; ++i) data->vendor[i] = s.vendorNames[i].c_str();
  *attrs = ippNew();
  AddVendorAttributes(*attrs, defaults, s.watermarks);
  return true;
}

// Makes RECORD's defaults the printer's attributes, so that
// Get-Printer-Attributes and the next job agree with it; false when PAPPL
// refused them.
bool AnnounceDefaults(pappl_printer_t* printer, const SettingsRecord& record) {
  const JobAttributes defaults = DefaultAttributes(record);
  pappl_pr_driver_data_t data;
  papplPrinterGetDriverData(printer, &data);
  SetDefaults(data, defaults);
  // PAPPL 1.3's papplPrinterSetDriverDefaults leaves orientation-requested-
  // default as it was; setting the driver data takes all of it (and the
  // user watermarks the sheet may have added) but tells no one.
  ipp_t* attrs = ippNew();
  AddVendorAttributes(attrs, defaults, WatermarkChoices(record));
  const bool set = papplPrinterSetDriverData(printer, &data, attrs);
  ippDelete(attrs);
  cups_option_t* vendor = nullptr;
  int num_vendor = 0;
  for (const auto& [name, value] : defaults.vendor) num_vendor = cupsAddOption(name.c_str(), value.c_str(), num_vendor, &vendor);
  const bool announced = set && papplPrinterSetDriverDefaults(printer, &data, num_vendor, vendor);
  cupsFreeOptions(num_vendor, vendor);
  return announced;
}

// The settings page's OK: RECORD becomes the stored record and the
// printer's defaults. Why it could not, empty when done.
std::string MakeDefaults(pappl_printer_t* printer, const SettingsRecord& record) {
  try {
    SaveSettings(g_server->recordPath, record);
  } catch (const print::PrintError& e) {
    return e.what();
  }
  {
    std::lock_guard lock(g_server->mutex);
    g_server->stored = record;
  }
  if (!AnnounceDefaults(printer, record)) {
    return "the record was saved, but the printer did not take it as its defaults (see server.log)";
  }
  return {};
}

// A loaded printer takes the record's defaults over the saved state's: the
// record is the defaults, and may have been written after the state.
void ApplyRecordDefaults(pappl_printer_t* printer) {
  if (!AnnounceDefaults(printer, g_server->stored)) {
    papplLogPrinter(printer, PAPPL_LOGLEVEL_WARN, "The record's defaults were refused; the saved ones stay.");
  }
}

// Whether the printer's user paused it (our own pause for a stop is not
// kept over a restart).
bool PausedByUser(pappl_printer_t* printer) {
  return g_server->stopping ? g_server->userPaused.load() : papplPrinterGetState(printer) == IPP_PSTATE_STOPPED;
}

// Called by PAPPL's main loop after the printer's defaults or its jobs
// changed: the record and the state follow.
bool SaveCallback(pappl_system_t* system, void*) {
  pappl_printer_t* printer = papplSystemFindPrinter(system, nullptr, 1, nullptr);
  if (!printer) return true;
  const SettingsRecord record = CurrentDefaults(printer);
  try {
    if (std::memcmp(&record, &g_server->stored, sizeof record) != 0) SaveSettings(g_server->recordPath, record);
    g_server->order.WithHolds([&](const std::set<int>& jobs, bool newJobs) {
      SaveState(system, g_server->statePath, PausedByUser(printer), jobs, newJobs);
    });
  } catch (const print::PrintError& e) {
    papplLog(system, PAPPL_LOGLEVEL_ERROR, "%s", e.what());
    return false;
  }
  std::lock_guard lock(g_server->mutex);
  g_server->stored = record;
  return true;
}

// --- Stopping -------------------------------------------------------------------

// PAPPL's SIGTERM/SIGINT handler ends its loop only once no job is active,
// waiting up to a minute for the queue to drain (and then pulls the printer
// from under the job in progress). Ours runs before it: the stopper pauses
// the printer at once, so that no further job starts, and the watch lets
// the job in progress end and keeps the queued ones for the next start.
constexpr int kStopSignals[] = {SIGTERM, SIGINT};
volatile std::sig_atomic_t g_stopRequested = 0;
sem_t g_stopSignal;  // posted by the handler (async-signal-safe), or to end the stopper
struct sigaction g_papplHandlers[std::size(kStopSignals)];

void OnStopSignal(int signal) {
  g_stopRequested = 1;
  sem_post(&g_stopSignal);
  const struct sigaction& pappl = g_papplHandlers[signal == SIGINT ? 1 : 0];
  if (pappl.sa_handler != SIG_DFL && pappl.sa_handler != SIG_IGN) pappl.sa_handler(signal);
}

// Called inside PAPPL's loop, which installs its handlers when it starts.
void CatchStopSignals() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], nullptr, &g_papplHandlers[i]);
    struct sigaction ours = g_papplHandlers[i];
    ours.sa_flags &= ~SA_SIGINFO;
    ours.sa_handler = OnStopSignal;
    sigaction(kStopSignals[i], &ours, nullptr);
  }
}

// The stopper's thread: waits for a stop signal and pauses the printer.
void PauseOnStop(pappl_printer_t* printer) {
  while (sem_wait(&g_stopSignal) != 0 && errno == EINTR) {
  }
  if (!g_stopRequested) return;  // the run ended without a signal
  g_server->userPaused = papplPrinterGetState(printer) == IPP_PSTATE_STOPPED;
  papplPrinterPause(printer);
  g_server->stopping = true;
}

// The queue is saved and the process ends here: PAPPL's loop would wait for
// the queued jobs.
[[noreturn]] void ExitKeepingQueue(pappl_system_t* system, pappl_printer_t* printer) {
  papplLog(system, PAPPL_LOGLEVEL_INFO, "Stopping with %d jobs queued for the next start.",
           papplPrinterGetNumberOfActiveJobs(printer));
  SaveCallback(system, nullptr);
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}

// Once a second in PAPPL's loop: starts a loaded queue; after a stop signal
// pauses the printer, lets the job in progress end, then stops.
bool WatchCallback(pappl_system_t* system, void*) {
  Server& s = *g_server;
  pappl_printer_t* printer = papplSystemFindPrinter(system, nullptr, 1, nullptr);
  if (!s.watching) {
    s.watching = true;
    CatchStopSignals();
    // PAPPL looks at a loaded queue only when the next job comes.
    if (printer && !s.startPaused) {
      s.order.HoldAllButOldest(printer, false);
      papplPrinterResume(printer);
    }
  }
  if (!printer) return true;
  // Paused: Resume-Printer starts the oldest job. Idle with jobs held: the
  // job meant to start next went away.
  if (papplPrinterGetState(printer) == IPP_PSTATE_STOPPED) s.order.HoldAllButOldest(printer, false);
  s.order.StartOldestHeld(printer);
  if (!s.stopping) return true;
  if (papplPrinterGetState(printer) == IPP_PSTATE_PROCESSING) return true;
  if (papplPrinterGetNumberOfActiveJobs(printer) == 0) return false;  // PAPPL's loop ends now
  ExitKeepingQueue(system, printer);
}

std::vector<std::string> MediaNames() {
  std::vector<std::string> names;
  for (int p = 0; p < ui::kCustomPaperIndex; ++p) names.push_back(PwgName({ui::kPaperSizes[p].width, ui::kPaperSizes[p].height}));
  char name[128];
  pwgFormatSizeName(name, sizeof name, "custom", "min", kCustomMin.width, kCustomMin.height, nullptr);
  names.push_back(name);
  pwgFormatSizeName(name, sizeof name, "custom", "max", kCustomMax.width, kCustomMax.height, nullptr);
  names.push_back(name);
  return names;
}

// A port nobody listens on, for --port 0.
int FreePort(const std::string& address) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  if (::inet_pton(AF_INET, address.c_str(), &sin.sin_addr) != 1) sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sin;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len) == 0) {
    port = ntohs(sin.sin_port);
  }
  if (fd >= 0) ::close(fd);
  if (port == 0) throw print::PrintError("cannot find a free port on " + address);
  return port;
}

// The settings page over the printer's defaults; the web password, when
// given, guards it and PAPPL's own pages.
std::unique_ptr<SettingsPage> AddSettingsPage(pappl_system_t* system, pappl_printer_t* printer,
                                              const ServerOptions& options) {
  if (!options.adminPassword.empty()) SetWebPassword(system, options.adminPassword);
  PrinterRecord defaults{[printer] { return CurrentDefaults(printer); },
                           [printer](const SettingsRecord& record) { return MakeDefaults(printer, record); },
                           g_server->recordPath.string()};
  return std::make_unique<SettingsPage>(system, printer, std::move(defaults));
}

struct SystemDeleter {
  void operator()(pappl_system_t* system) const { papplSystemDelete(system); }
};

}  // namespace

void RunServer(const ServerOptions& options) {
  std::error_code error;
  std::filesystem::create_directories(options.state / "spool", error);
  if (error) throw print::PrintError(options.state.string() + ": cannot make the state folder: " + error.message());

  Server server;
  server.recordPath = options.state / "defaults.rec";
  server.stored = LoadSettings(server.recordPath).value_or(host::DefaultSettingsRecord());
  server.media = MediaNames();
  for (const VendorAttribute& v : kVendorAttributes) server.vendorNames.emplace_back(v.name);
  server.watermarks = WatermarkChoices(server.stored);
  g_server = &server;
  SaveSettings(server.recordPath, server.stored);

  const int port = options.port != 0 ? options.port : FreePort(options.listen);
  const std::string log = (options.state / "server.log").string();
  std::unique_ptr<pappl_system_t, SystemDeleter> system(papplSystemCreate(
      pappl_soptions_t(PAPPL_SOPTIONS_WEB_INTERFACE | PAPPL_SOPTIONS_NO_TLS), "Velko", port, nullptr,
      (options.state / "spool").c_str(), log.c_str(), PAPPL_LOGLEVEL_WARN, nullptr, false));
  if (!system) throw print::PrintError("cannot make the printer system");
  if (!papplSystemAddListeners(system.get(), options.listen.c_str())) {
    throw print::PrintError("cannot listen on " + options.listen + ":" + std::to_string(port));
  }
  papplSystemSetFooterHTML(system.get(), "Velko");
  pappl_pr_driver_t driver{kDriverName, "Velko Color Page Printer", nullptr, nullptr};
  papplSystemSetPrinterDrivers(system.get(), 1, &driver, nullptr, nullptr, DriverCallback, nullptr);
  // Found before PAPPL's own filters, which convert to image/pwg-raster.
  for (const char* format : {"application/pdf", "application/postscript", "image/png", "image/jpeg"}) {
    papplSystemAddMIMEFilter(system.get(), format, kDriverFormat, FilterDocument, nullptr);
  }
  // The printer and its queue as the last run left them, else a new one.
  server.statePath = options.state / "server.state";
  const bool loaded = LoadState(system.get(), server.statePath, options.state / "spool", options.output, server.startPaused);
  pappl_printer_t* printer = papplSystemFindPrinter(system.get(), nullptr, 1, nullptr);
  if (printer) {
    ApplyRecordDefaults(printer);
    if (server.startPaused) papplPrinterPause(printer);
  } else {
    if (loaded) papplLog(system.get(), PAPPL_LOGLEVEL_WARN, "No printer in the saved state: a new one is made.");
    printer = papplPrinterCreate(system.get(), 1, kPrinterName, kDriverName, "MFG:Velko;MDL:Color Page Printer;",
                                 options.output.c_str());
    if (!printer) throw print::PrintError("cannot make the printer for the device " + options.output);
  }
  papplPrinterSetMaxActiveJobs(printer, kMaxActiveJobs);
  papplSystemSetDefaultPrinterID(system.get(), 1);
  papplSystemSetSaveCallback(system.get(), SaveCallback, nullptr);
  auto page = AddSettingsPage(system.get(), printer, options);
  g_stopRequested = 0;
  papplSystemAddTimerCallback(system.get(), std::time(nullptr), 1, WatchCallback, nullptr);

  if (options.ready) {
    options.ready("ipp://" + options.listen + ":" + std::to_string(port) + "/ipp/print");
  }
  sem_init(&g_stopSignal, 0, 0);
  std::thread stopper(PauseOnStop, printer);
  papplSystemRun(system.get());
  page.reset();  // an open editing session ends unsaved
  if (!g_stopRequested) sem_post(&g_stopSignal);
  stopper.join();
  sem_destroy(&g_stopSignal);
  system.reset();
  g_server = nullptr;
}

}  // namespace velko::server

// PAPPL 1.3.1 never frees the footer papplSystemSetFooterHTML copies (and
// takes no NULL to free it); papplSystemLoadState never frees the options
// it parses from each printer and job line nor the UUID it replaces. Leak
// checking in sanitizer builds leaves those to PAPPL; libpappl has no frame
// pointers, so their stacks end in the allocating calls named here (our own
// option lists are freed, and checked by the state file tests).
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:papplSystemSetFooterHTML\nleak:papplSystemSetUUID\nleak:cupsAddOption\n";
}
#endif
