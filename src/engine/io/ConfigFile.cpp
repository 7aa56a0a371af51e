/*
 * Connects program variables to the keys of a TOML file. Each Bind stores a closure that checks
 * one node's type and range and writes the variable; LoadText parses the text, refuses keys that
 * are not bound, then runs the closures in the order of binding. Load only adds the reading of the
 * file. Targets are kept as raw pointers, so the variables must outlive the last load.
 */
#include "engine/io/ConfigFile.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "engine/io/Files.h"

namespace vt {

namespace {
// The header passes nodes as const void* and so needs no toml++. The cast holds because LoadText
// hands over view.node(), a pointer to toml::node.
const toml::node& Node(const void* p)
{
    return *static_cast<const toml::node*>(p);
}

// Collects the dotted paths of every value that is not a table.
void Leaves(const toml::table& table, const std::string& prefix, std::vector<std::string>& out)
{
    // `port` under `[server]` comes out as server.port. An array counts as one leaf, and a table
    // with nothing in it adds no path, so LoadText does not report it as unknown.
    for (auto&& [k, v] : table) {
        std::string path = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
        if (auto* t = v.as_table())
            Leaves(*t, path, out);
        else
            out.push_back(path);
    }
}
} // namespace

std::string ConfigFile::DefaultPath()
{
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/vantor/config.toml";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/vantor/config.toml";
    return "config.toml";
}

void ConfigFile::Bind(const std::string& key, std::string* target,
                      std::function<bool(const std::string&)> valid, std::string expected)
{
    settings.push_back({key, [=](const void* p, std::string& exp) {
                            // Set before the checks, because LoadText puts this phrase in its
                            // message when the closure returns false.
                            exp = expected;
                            auto v = Node(p).value<std::string>();
                            if (!v || (valid && !valid(*v)))
                                return false;
                            *target = *v;
                            return true;
                        }});
}

void ConfigFile::Bind(const std::string& key, bool* target)
{
    settings.push_back({key, [=](const void* p, std::string& exp) {
                            exp = "true or false";
                            auto* b = Node(p).as_boolean();
                            if (!b)
                                return false;
                            *target = b->get();
                            return true;
                        }});
}

void ConfigFile::Bind(const std::string& key, int* target, int minimum, int maximum)
{
    settings.push_back({key, [=](const void* p, std::string& exp) {
                            exp = fmt::format("a whole number from {} to {}", minimum, maximum);
                            auto* i = Node(p).as_integer();
                            // Compared as 64-bit values before the narrowing cast, so 4294967297
                            // fails a range of 1 to 65535 instead of wrapping to 1.
                            if (!i || i->get() < minimum || i->get() > maximum)
                                return false;
                            *target = static_cast<int>(i->get());
                            return true;
                        }});
}

void ConfigFile::Bind(const std::string& key, double* target, double minimum, double maximum)
{
    settings.push_back({key, [=](const void* p, std::string& exp) {
                            exp = fmt::format("a number from {} to {}", minimum, maximum);
                            auto& n = Node(p);
                            if (!n.is_number())
                                return false;
                            double d = n.value<double>().value_or(0);
                            // Written as a negated test so that nan, which TOML can express, is
                            // refused: both comparisons with it are false. A whole number such as
                            // 2 passes is_number and is stored as 2.0.
                            if (!(d >= minimum && d <= maximum))
                                return false;
                            *target = d;
                            return true;
                        }});
}

bool ConfigFile::Load(const std::string& path, std::string* error)
{
    if (!Files::Exists(path))
        return true;
    std::string readError;
    auto text = Files::ReadFile(path, &readError);
    if (!text) {
        if (error)
            *error = readError;
        return false;
    }
    return LoadText(*text, path, error);
}

bool ConfigFile::LoadText(const std::string& text, const std::string& name, std::string* error)
{
    auto fail = [&](const std::string& line) {
        if (error)
            *error = name + ": " + line;
        return false;
    };
    toml::table table;
    try {
        table = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        return fail(fmt::format("line {}: {}", e.source().begin.line, e.description()));
    }
    std::set<std::string> known;
    for (auto& s : settings)
        known.insert(s.key);
    std::vector<std::string> leaves;
    Leaves(table, "", leaves);
    // The leaves are checked before any closure runs, so a misspelt key leaves the targets as they
    // were.
    for (auto& leaf : leaves)
        if (!known.count(leaf))
            return fail("unknown setting " + leaf);
    for (auto& s : settings) {
        auto view = table.at_path(s.key);
        if (!view)
            continue;
        std::string expected;
        // The first bad value ends the load; settings bound before it have already taken theirs
        // from the file.
        if (!s.apply(view.node(), expected))
            return fail(s.key + " must be " + expected);
    }
    return true;
}

} // namespace vt
