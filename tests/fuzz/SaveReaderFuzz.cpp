// The save reader on any bytes: the input is the whole content of a save file, read as the game
// reads "/Game" and "/Player" at start-up (and the binary form that code may select). Whatever the
// bytes, the read ends in a record or a refusal; a record that was read saves and reads back the
// same.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/core/SaveManager.h"
#include "game/core/SavedRecords.h"

using namespace vt;

namespace {

std::string folder;

template <Record T> void ReadAndRoundTrip(const std::string& path)
{
    std::optional<T> first;
    SaveManager::Instance().Load<T>(
        path, [&](std::optional<T> record, SaveResult, const std::string&) { first = std::move(record); },
        true);
    if (!first)
        return;
    const std::string again = folder + "/again";
    bool saved = false;
    SaveManager::Instance().Save(
        *first, again, [&](SaveResult r, const std::string&) { saved = r == SaveResult::Success; }, true);
    if (!saved)
        std::abort();
    std::optional<T> second;
    SaveManager::Instance().Load<T>(
        again, [&](std::optional<T> record, SaveResult, const std::string&) { second = std::move(record); },
        true);
    if (!second || ToJson(*second) != ToJson(*first)) {
        std::fprintf(stderr, "a record read from a save does not read back the same\n%s\n%s\n",
                     ToJson(*first).dump().c_str(), second ? ToJson(*second).dump().c_str() : "(nothing)");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = (base / ("vantor-save-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    std::atexit([] { std::filesystem::remove_all(folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = folder + "/save";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        if (!out)
            std::abort();
    }
    ReadAndRoundTrip<SavedGameProperties>(path);
    ReadAndRoundTrip<SavedPlayerProperties>(path);
    Text::Bytes bytes(data, data + size);
    std::string why;
    if (auto j = BinarySerializationUtility::DeserializeProperties(bytes, &why)) {
        SavedPlayerProperties record;
        FromJson(*j, record);
    }
    return 0;
}
