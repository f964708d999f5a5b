#pragma once
// The app's preference store: the SQLite file "prefs.db" in the data folder.

namespace App {

// Installs the store in the data folder. When the file is unusable (logged),
// installs one in memory so the game still runs, leaves the file untouched,
// and returns false: progress is then not saved this run.
bool InstallPreferenceStore();
// Removes every key. When the file was unusable, deletes it (with its WAL
// files) and installs a fresh one. False (logged) when that fails too.
bool ClearPreferenceStore();

}  // namespace App
