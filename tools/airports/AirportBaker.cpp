// Writes the airport file of every airport template into a folder, in the form the game reads:
// the record's JSON as UTF-16LE code units, without byte-order mark and unscrambled.
#include <cstdio>
#include <filesystem>

#include "content/world/AirportTemplates.h"
#include "engine/io/Record.h"
#include "game/core/SaveManager.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantor-airport-bake OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int failed = 0;
    for (const std::string& name : vt::AirportTemplates::Names()) {
        const std::string path = (dir / (name + ".json")).string();
        vt::JSONSerializationFileSave file;
        file.Save(
            vt::ToJson(vt::AirportTemplates::File(name)), path,
            [&](vt::SaveResult result, const std::string& message) {
                if (result != vt::SaveResult::Success) {
                    std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
                    ++failed;
                }
            },
            false);
    }
    return failed ? 1 : 0;
}
