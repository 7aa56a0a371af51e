#pragma once
namespace vt::drive {
/// "cameras FILE.png [NAME]": pictures of every camera of an aircraft, four to a sheet.
void RegisterCamerasCommand();
} // namespace vt::drive
