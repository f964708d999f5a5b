#pragma once
// The local stand-ins for the outside services (publisher layer, social SDK,
// haptic plug-in), installed for a run. Each keeps a record of its calls as
// JSON lines in the data folder.
namespace App {

// Call after the data folder is set. `headless`: a recording haptic plug-in
// instead of the device one.
void InstallServices(bool headless);
// Opens the devices behind the installed services (a window run's haptic
// device), which InstallServices leaves closed: call it once the first frame
// is on screen.
void OpenServiceDevices();
void UninstallServices();

}  // namespace App
