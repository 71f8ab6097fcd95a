// PAPPL's state file in the state folder: the printer, its defaults, its
// queue and its job history. It is written whole to a temporary beside it,
// synced and renamed into place, so a killed server leaves the old state or
// the new one. Before PAPPL reads it back it is adjusted: the printer takes
// this run's device, a job a kill cut off prints again from the start, the
// pause its user gave the printer (which PAPPL does not keep) is read from
// our own line, and the queued jobs' saved attributes lose the ones PAPPL's
// loader makes anew (a job would answer with them twice).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

struct _pappl_system_s;  // pappl_system_t, kept out of this header

namespace velko::server {

// The line we add to the state when the printer was paused by its user.
inline constexpr std::string_view kPausedLine = "VelkoPrinterPaused";

struct StateForLoad {
  std::string text;  // what PAPPL reads
  bool paused = false;
};

// Saved state TEXT made ready for this run: the printer's device becomes
// DEVICE (unless empty), jobs saved while processing or stopped are pending
// again, our paused line is taken out.
StateForLoad AdjustState(std::string_view text, std::string_view device);

// Loads the state at PATH into SYSTEM (before it runs; SPOOL its spool
// folder) with the printer's device DEVICE; false when there is no saved
// state. PAUSED: the printer was paused when it was saved. PrintError
// naming the file when it cannot be read.
bool LoadState(_pappl_system_s* system, const std::filesystem::path& path, const std::filesystem::path& spool,
               std::string_view device, bool& paused);

// Removes from the saved job attributes in FILE (IPP, as PAPPL writes them)
// the job description attributes PAPPL's loader adds itself; the file is
// rewritten whole only when it changes. A file that is no IPP is left alone.
void DropLoaderAttributes(const std::filesystem::path& file);

// Saves SYSTEM's state to PATH atomically, HELD_JOBS and HELD_NEW_JOBS
// (QueueOrder's holds) as if not held; PrintError naming the file on failure
// (the old state then stays).
void SaveState(_pappl_system_s* system, const std::filesystem::path& path, bool paused, const std::set<int>& heldJobs,
               bool heldNewJobs);

}  // namespace velko::server
