/*
 * Turns records into bytes and stores them in files or in the preferences, with one class per
 * storage method. On saving, a record becomes JSON text in UTF-16LE or CBOR, is scrambled if
 * asked, and is then written; loading runs the steps backwards and checks the result. SaveManager
 * passes calls to the method it holds, the JSON file save unless replaced. A method must call its
 * completion before Load returns, because the lambda SaveManager hands it refers to the caller's
 * arguments. The scramble setting must be the same for saving and loading, since the stored bytes
 * do not record it.
 */
#include "game/core/SaveManager.h"

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/scene/Resources.h"

namespace vt {

// Each byte is mixed with a running value that depends on its position, and decryption
// recomputes the same value.
namespace {
constexpr uint8_t kSeed = 0x5A;
constexpr uint8_t kStep = 0x3D;
// Depends on the position alone and wraps at 256: position 0 gives 0x5A, 1 gives 0x97 and 251
// gives 0x61. Changing any number here makes scrambled records already stored unreadable.
uint8_t Pad(size_t i)
{
    return uint8_t(kSeed + kStep * (i % 251) + (i / 251) * 7);
}
} // namespace

void SaveEncryption::XOREncryption::Encrypt(Text::Bytes& bytes)
{
    // Rotates the byte left by 3 bits, then XORs it. At position 0, 0x41 becomes 0x0A and then
    // 0x50; the cast drops the bits shifted past the eighth.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(((bytes[i] << 3) | (bytes[i] >> 5)) ^ Pad(i));
}

void SaveEncryption::XOREncryption::Decrypt(Text::Bytes& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The XOR came last, so it is undone first: 0x50 at position 0 gives 0x0A, and rotating
        // right by 3 gives 0x41.
        uint8_t b = uint8_t(bytes[i] ^ Pad(i));
        bytes[i] = uint8_t((b >> 3) | (b << 5));
    }
}

namespace BinarySerializationUtility {

Text::Bytes GetBytes(const std::string& utf8Text)
{
    return Text::Utf8ToUtf16LE(utf8Text);
}

std::optional<std::string> GetString(const Text::Bytes& bytes, std::string* error)
{
    return Text::Utf16LEToUtf8(bytes, error);
}

void EncryptData(Text::Bytes& bytes)
{
    SaveEncryption::XOREncryption::Encrypt(bytes);
}

void DecryptData(Text::Bytes& bytes)
{
    SaveEncryption::XOREncryption::Decrypt(bytes);
}

Text::Bytes SerializeProperties(const Json& record)
{
    return Json::to_cbor(record);
}

namespace {

/// Lists and maps inside one another, deeper than any record the game writes.
constexpr size_t kMaxRecordDepth = 64;

/// Whether the bytes hold one record in the form the game writes it: every length given, no
/// tags, lists and maps at most kMaxRecordDepth deep, every length within the bytes. The reader
/// descends once for every list or map inside another and for every piece of a text of unknown
/// length, so bytes that would take it deeper than the stack allows are refused before it sees
/// them; this walk keeps its own count and never descends.
bool WellFormedRecord(const Text::Bytes& b, std::string& why)
{
    // Starts with one expected item, the record itself. The walk ends when that count is used up,
    // so bytes after the record are not looked at here; from_cbor, called as strict, refuses them.
    std::vector<uint64_t> open{1}; // the items still to come in each open list or map
    size_t i = 0;
    while (!open.empty()) {
        if (open.back() == 0) {
            open.pop_back();
            continue;
        }
        if (i >= b.size()) {
            why = "a serialised record cut short";
            return false;
        }
        // A CBOR head: the top three bits give the kind, the low five a small value or the size of
        // one. 0xA2 is kind 5 with value 2, a map of two pairs.
        const int major = b[i] >> 5, info = b[i] & 31;
        ++i;
        uint64_t value = uint64_t(info);
        if (info >= 24) {
            if (info > 27) {
                why = "a serialised record with an item of unknown length";
                return false;
            }
            // 24, 25, 26 and 27 mean a value of 1, 2, 4 or 8 bytes, highest byte first: 0x79 0x01
            // 0x00 is the head of a text of 256 bytes.
            const size_t width = size_t(1) << (info - 24);
            if (b.size() - i < width) {
                why = "a serialised record cut short";
                return false;
            }
            value = 0;
            for (size_t k = 0; k < width; ++k)
                value = (value << 8) | b[i + k];
            i += width;
        }
        --open.back();
        const uint64_t left = b.size() - i;
        switch (major) {
        case 2:
        case 3:
            // Compared with what is left rather than added to i, so a huge length cannot wrap
            // round.
            if (value > left) {
                why = "a serialised record cut short";
                return false;
            }
            i += size_t(value);
            break;
        case 4:
        case 5: {
            // Every item takes a byte at least, so a count past what is left cannot be true.
            const uint64_t items = major == 5 ? value * 2 : value;
            // Both are tested because doubling can wrap: a map claiming 2^63 pairs gives items =
            // 0, and only value shows that it is too big.
            if (value > left || items > left) {
                why = "a serialised record cut short";
                return false;
            }
            if (items > 0) {
                // open also holds the count for the record itself, so 64 nested levels pass and a
                // 65th with anything in it is refused. Empty ones are never pushed.
                if (open.size() > kMaxRecordDepth) {
                    why = "a serialised record nested too deep";
                    return false;
                }
                open.push_back(items);
            }
            break;
        }
        case 6: why = "a serialised record with a tagged item"; return false;
        default: break; // numbers, and true, false and null
        }
    }
    return true;
}

} // namespace

std::optional<Json> DeserializeProperties(const Text::Bytes& bytes, std::string* error)
{
    std::string why;
    if (!WellFormedRecord(bytes, why)) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    Json j;
    try {
        // The reader still throws for some bad sizes even when asked not to.
        j = Json::from_cbor(bytes, true, false);
    } catch (const Json::exception&) {
        // Brings a throw to the same state as a quiet failure, so one test below covers both.
        j = Json(Json::value_t::discarded);
    }
    if (j.is_discarded()) {
        if (error)
            *error = "not a serialised record";
        return std::nullopt;
    }
    return j;
}

} // namespace BinarySerializationUtility

namespace {
namespace BSU = BinarySerializationUtility;

Text::Bytes ToBytes(const std::string& s)
{
    return Text::Bytes(s.begin(), s.end());
}
std::string_view AsView(const Text::Bytes& b)
{
    return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::optional<Text::Bytes> ReadResource(const std::string& path)
{
    std::string full = Resources::DataDir() + "/" + path;
    // The bare path is tried first, then each ending in turn; the first file that can be read
    // wins, so "a" is found before "a.json".
    for (const char* ext : {"", ".json", ".txt", ".bytes"})
        if (auto s = Files::ReadFile(full + ext))
            return ToBytes(*s);
    return std::nullopt;
}

/// The bytes of a stored record: a text resource of the content, or a file; nothing when
/// there is none.
std::optional<Text::Bytes> ReadFromFile(const std::string& path, bool fromResources)
{
    if (fromResources)
        return ReadResource(path);
    if (auto s = Files::ReadFile(path))
        return ToBytes(*s);
    return std::nullopt;
}

void Answer(const CompleteMethod& done, SaveResult r, const std::string& m)
{
    // An empty std::function throws when called, so this test lets a caller pass none.
    if (done)
        done(r, m);
}

/// Hands a read record to the caller, or says why there is none.
void AnswerLoad(const LoadCompleteMethod& done, std::optional<Json> record, const std::string& error)
{
    if (!done)
        return;
    if (record)
        done(std::move(record), SaveResult::Success, "");
    else
        done(std::nullopt, SaveResult::Error, "Deserialization Error: " + error);
}

/// The saves kept in the preferences: all of them, or the one under a key.
void ClearPrefs()
{
    Prefs::DeleteAll();
    Prefs::Save();
}

void ClearPrefsKey(const std::string& path)
{
    if (!Prefs::HasKey(path)) {
        Log::Info("{} does not exist", path);
        return;
    }
    Prefs::DeleteKey(path);
    Prefs::Save();
}
} // namespace

// ---- the file save in use ----

void JSONSerializationFileSave::Save(const Json& data, const std::string& path, const CompleteMethod& done,
                                     bool encrypted)
{
    // An empty status means success at the end, so text from an earlier call has to go first.
    saveStatus.clear();
    std::optional<Text::Bytes> bytes;
    try {
        // The strict handler throws on text that is not valid UTF-8. The catch leaves bytes empty,
        // so nothing is written and the older file stays.
        bytes = BSU::GetBytes(data.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
    } catch (const std::exception& e) {
        saveStatus += std::string("Serialization Error: ") + e.what();
    }
    if (encrypted) {
        // One failure can add several messages: after a serialization error with encrypted set,
        // the encryption and write messages follow in the same string.
        if (bytes)
            BSU::EncryptData(*bytes);
        else
            saveStatus += "Encryption Error: nothing to encrypt";
    }
    if (bytes) {
        FileResult r = Files::AtomicWrite(path, AsView(*bytes));
        if (!r)
            saveStatus += "File Write Error: " + r.error;
    } else {
        saveStatus += "File Write Error: nothing to write";
    }
    Answer(done, saveStatus.empty() ? SaveResult::Success : SaveResult::Error, saveStatus);
}

void JSONSerializationFileSave::Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
                                     bool fromResources)
{
    loadStatus.clear();
    std::optional<Text::Bytes> bytes = ReadFromFile(path, fromResources);
    if (!bytes) {
        // A missing file is an Error here, while the binary file save and both preferences methods
        // answer a missing record with an empty object and Success. Code that swaps methods has to
        // expect either.
        loadStatus = fileCreatedMessage + " " + path;
        if (done)
            done(std::nullopt, SaveResult::Error, loadStatus);
        return;
    }
    if (encrypted)
        BSU::DecryptData(*bytes);
    std::optional<Json> record;
    std::string error;
    if (auto text = BSU::GetString(*bytes, &error)) {
        // With exceptions off, bad text comes back as a discarded value. A bare list or number is
        // valid JSON but no record, so it fails too.
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            loadStatus += "Deserialization Error: the text is not a JSON record";
        else
            record = std::move(j);
    } else {
        loadStatus += "Deserialization Error: " + error;
    }
    if (done) {
        if (loadStatus.empty())
            done(std::move(record), SaveResult::Success, "");
        else
            done(std::nullopt, SaveResult::Error, loadStatus);
    }
}

void JSONSerializationFileSave::ClearAllData(const std::string& path)
{
    for (auto& f : Files::ListFiles(path))
        Files::Remove(f);
}

void JSONSerializationFileSave::ClearSingleSave(const std::string& path)
{
    Files::Remove(path);
}

// ---- alternatives ----

void BinarySerializationFileSave::Save(const Json& data, const std::string& path, const CompleteMethod& done,
                                       bool encrypted)
{
    Text::Bytes bytes = BSU::SerializeProperties(data);
    if (encrypted)
        BSU::EncryptData(bytes);
    FileResult r = Files::AtomicWrite(path, AsView(bytes));
    Answer(done, r ? SaveResult::Success : SaveResult::Error, r ? "" : "File Write Error: " + r.error);
}

void BinarySerializationFileSave::Load(const std::string& path, const LoadCompleteMethod& done,
                                       bool encrypted, bool fromResources)
{
    std::optional<Text::Bytes> bytes = ReadFromFile(path, fromResources);
    if (!bytes) {
        // An empty object, not nothing, so the caller goes on as after a successful read.
        if (done)
            done(Json::object(), SaveResult::Success, "File Was Created");
        return;
    }
    if (encrypted)
        BSU::DecryptData(*bytes);
    std::string error;
    auto j = BSU::DeserializeProperties(*bytes, &error);
    AnswerLoad(done, std::move(j), error);
}

void BinarySerializationFileSave::ClearAllData(const std::string& path)
{
    for (auto& f : Files::ListFiles(path))
        Files::Remove(f);
}

void BinarySerializationFileSave::ClearSingleSave(const std::string& path)
{
    Files::Remove(path);
}

namespace {
void PrefsSave(const Text::Bytes& bytes, const std::string& path, const CompleteMethod& done)
{
    // Preferences take strings, and the raw bytes may hold zeros or invalid text, so they go in as
    // Base64 with the path as key.
    Prefs::SetString(path, Text::Base64Encode(bytes));
    bool ok = Prefs::Save();
    Answer(done, ok ? SaveResult::Success : SaveResult::Error,
           ok ? "" : "File Write Error: preferences not saved");
}

std::optional<Text::Bytes> PrefsRead(const std::string& path, std::string* error)
{
    if (!Prefs::HasKey(path))
        return std::nullopt;
    auto bytes = Text::Base64Decode(Prefs::GetString(path), error);
    // Nothing means there is no such key. A value that does not decode gives empty bytes instead,
    // which fail as a record later, so damage is reported as an Error and not taken for a first
    // run.
    if (!bytes)
        return Text::Bytes{};
    return bytes;
}
} // namespace

void BinarySerializationPlayerPrefs::Save(const Json& data, const std::string& path,
                                          const CompleteMethod& done, bool)
{
    Text::Bytes bytes = BSU::SerializeProperties(data);
    // The member decides, not the unnamed argument. Load reads the same member, so it must not
    // change between saving a record and loading it.
    if (encripted)
        BSU::EncryptData(bytes);
    PrefsSave(bytes, path, done);
}

void BinarySerializationPlayerPrefs::Load(const std::string& path, const LoadCompleteMethod& done, bool, bool)
{
    std::string error;
    auto bytes = PrefsRead(path, &error);
    if (!bytes) {
        Log::Info("{} does not exist-> set default value", path);
        if (done)
            done(Json::object(), SaveResult::Success, "File Was Created");
        return;
    }
    if (encripted)
        BSU::DecryptData(*bytes);
    auto j = BSU::DeserializeProperties(*bytes, &error);
    AnswerLoad(done, std::move(j), error);
}

void BinarySerializationPlayerPrefs::ClearAllData(const std::string&)
{
    // The path is ignored: all preferences go, not just records saved under it.
    ClearPrefs();
}

void BinarySerializationPlayerPrefs::ClearSingleSave(const std::string& path)
{
    ClearPrefsKey(path);
}

void JSONSerializationPlayerPrefs::Save(const Json& data, const std::string& path, const CompleteMethod& done,
                                        bool encrypted)
{
    // Invalid UTF-8 is replaced, not refused as in the file save, so the record is stored with
    // U+FFFD in place of the bad bytes.
    Text::Bytes bytes = BSU::GetBytes(data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (encrypted)
        BSU::EncryptData(bytes);
    PrefsSave(bytes, path, done);
}

void JSONSerializationPlayerPrefs::Load(const std::string& path, const LoadCompleteMethod& done,
                                        bool encrypted, bool)
{
    std::string error;
    auto bytes = PrefsRead(path, &error);
    if (!bytes) {
        Log::Info("{} does not exist-> set default value", path);
        if (done)
            done(Json::object(), SaveResult::Success, "File Was Created");
        return;
    }
    if (encrypted)
        BSU::DecryptData(*bytes);
    std::optional<Json> record;
    if (auto text = BSU::GetString(*bytes, &error)) {
        Json j = Json::parse(*text, nullptr, false);
        if (!j.is_discarded() && j.is_object())
            record = std::move(j);
        else
            error = "the text is not a JSON record";
    }
    AnswerLoad(done, std::move(record), error);
}

void JSONSerializationPlayerPrefs::ClearAllData(const std::string&)
{
    ClearPrefs();
}

void JSONSerializationPlayerPrefs::ClearSingleSave(const std::string& path)
{
    ClearPrefsKey(path);
}

namespace {
// Save and Load below answer Error with this at once and touch no storage.
const char* kNoPlatformSave = "The game-services cloud save is not available in this build";
}

void JSONSerializationGooglePlaySave::Save(const Json&, const std::string&, const CompleteMethod& done, bool)
{
    Answer(done, SaveResult::Error, kNoPlatformSave);
}

void JSONSerializationGooglePlaySave::Load(const std::string&, const LoadCompleteMethod& done, bool, bool)
{
    if (done)
        done(std::nullopt, SaveResult::Error, kNoPlatformSave);
}

void NewSaveMethodTemplate::Save(const Json&, const std::string&, const CompleteMethod& done, bool)
{
    Answer(done, SaveResult::Success, "");
}

// ---- the entry point ----

SaveManager::SaveManager() : saveMethod(std::make_unique<JSONSerializationFileSave>()) {}

SaveManager& SaveManager::Instance()
{
    // Built on the first call and kept until the program ends, so a method set through
    // SetSaveMethod applies to every later caller.
    static SaveManager instance;
    return instance;
}

} // namespace vt
