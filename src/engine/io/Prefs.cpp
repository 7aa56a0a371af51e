/*
 * Keeps preferences in one JSON object in memory, read from disk on first access and written back
 * only by Save. Getters and setters go through Loaded, which fills the shared Store once. The
 * dirty flag marks changes that Save still has to write, so values set without a later Save are
 * lost at exit.
 */
#include "engine/io/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/Log.h"

namespace vt::Prefs {
namespace {

constexpr const char* kFileName = "prefs.json";

struct Store {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    bool loaded = false;
    bool dirty = false;
};

Store& S()
{
    static Store s;
    return s;
}

Store& Loaded()
{
    auto& s = S();
    if (s.loaded)
        return s;
    // Set before reading, so a missing or damaged file is not tried again on each access.
    s.loaded = true;
    s.dirty = false;
    s.values = nlohmann::ordered_json::object();
    std::string path = Files::InData(kFileName);
    std::string error;
    auto text = Files::ReadFile(path, &error);
    if (!text)
        return s; // first run: nothing stored yet
    // With exceptions off, bad text gives a discarded value. That is not an object, so it takes
    // the same path as valid JSON of another kind, such as a list.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
        return s;
    }
    Log::Warn("preferences file {} is damaged; starting with empty preferences", path);
    // Moving the damaged file away keeps its content from being overwritten by the next Save.
    std::rename(path.c_str(), (path + ".corrupt").c_str());
    return s;
}

void Set(const std::string& key, nlohmann::ordered_json value)
{
    auto& s = Loaded();
    s.values[key] = std::move(value);
    s.dirty = true;
}

} // namespace

void SetInt(const std::string& key, int value)
{
    Set(key, value);
}

int GetInt(const std::string& key, int defaultValue)
{
    auto& v = Loaded().values;
    auto it = v.find(key);
    // The stored type must match: a key set as 2.5 gives the default here, not 2.
    return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void SetFloat(const std::string& key, float value)
{
    // A float widens to double exactly, so it reads back unchanged. A whole value such as 2 is
    // written as 2.0 and is still a float after a reload.
    Set(key, static_cast<double>(value));
}

float GetFloat(const std::string& key, float defaultValue)
{
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it != v.end() && it->is_number_float() ? static_cast<float>(it->get<double>()) : defaultValue;
}

void SetString(const std::string& key, const std::string& value)
{
    Set(key, value);
}

std::string GetString(const std::string& key, const std::string& defaultValue)
{
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

bool HasKey(const std::string& key)
{
    return Loaded().values.contains(key);
}

void DeleteKey(const std::string& key)
{
    auto& s = Loaded();
    // Deleting an absent key changes nothing and so causes no write.
    if (s.values.erase(key) > 0)
        s.dirty = true;
}

void DeleteAll()
{
    auto& s = Loaded();
    s.values = nlohmann::ordered_json::object();
    s.dirty = true;
}

bool Save()
{
    // Uses S rather than Loaded, because a store that was never read has nothing to write.
    auto& s = S();
    if (!s.loaded || !s.dirty)
        return true;
    // Non-finite floats cannot be written as JSON numbers; they are stored as null and so read
    // back as missing rather than spoiling the file.
    auto result = Files::AtomicWrite(Files::InData(kFileName),
                                     s.values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    if (!result) {
        Log::Error("cannot save preferences: {}", result.error);
        return false;
    }
    // Cleared only after a successful write, so a failed Save can be repeated.
    s.dirty = false;
    return true;
}

void Reload()
{
    // Changes not yet saved are dropped, since the next access resets both the values and the
    // dirty flag. Until then Save does nothing and returns true.
    S().loaded = false;
}

} // namespace vt::Prefs
