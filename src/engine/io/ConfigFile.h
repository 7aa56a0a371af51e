#pragma once
// The settings file, TOML, by default $XDG_CONFIG_HOME/vantor/config.toml. Each setting is bound
// to a variable that already holds its working default; Load overwrites only what the file sets.
// Keys are dotted paths ("server.host" is `host` in the table `[server]`). A missing file is
// fine; a bad or unknown setting gives one line that names it.
#include <functional>
#include <string>
#include <vector>

namespace vt {

class ConfigFile {
public:
    /// $XDG_CONFIG_HOME/vantor/config.toml, else ~/.config/vantor/config.toml.
    static std::string DefaultPath();

    void Bind(const std::string& key, std::string* target,
              std::function<bool(const std::string&)> valid = nullptr, std::string expected = "a text");
    void Bind(const std::string& key, bool* target);
    void Bind(const std::string& key, int* target, int minimum, int maximum);
    void Bind(const std::string& key, double* target, double minimum, double maximum);

    /// Reads the file. False with `error` set to one line naming the first bad setting
    /// ("config.toml: server.port must be a whole number from 1 to 65535"). A missing file
    /// leaves every default and answers true.
    bool Load(const std::string& path, std::string* error = nullptr);
    /// The same from text, `name` standing for the file in messages.
    bool LoadText(const std::string& text, const std::string& name, std::string* error = nullptr);

private:
    struct Setting {
        std::string key;
        std::function<bool(const void* node, std::string& expected)> apply;
    };
    std::vector<Setting> settings;
};

} // namespace vt
