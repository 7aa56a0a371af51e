#pragma once
// The engine's key-value preferences store: small typed values by key (int, float, string),
// kept in the private folder as "prefs.json" and written atomically by Save. A corrupt file is
// set aside as "prefs.json.corrupt" and the store starts empty, so a bad file never stops a start.
// A key holds one type at a time; reading it as another type gives the default.
#include <string>

namespace vt::Prefs {

void SetInt(const std::string& key, int value);
int GetInt(const std::string& key, int defaultValue = 0);
void SetFloat(const std::string& key, float value);
float GetFloat(const std::string& key, float defaultValue = 0);
void SetString(const std::string& key, const std::string& value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
/// Writes the store when it changed since the last save. Returns false (and logs) on failure.
bool Save();
/// Forgets the values in memory; the next access reads the file of the current private folder.
void Reload();

} // namespace vt::Prefs
