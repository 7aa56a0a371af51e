#pragma once
// Writes records to storage and reads them back. SaveManager forwards to one save method; the one
// in use writes a record's JSON as UTF-16LE bytes, scrambled, as the whole content of a file.
// Writes go beside the file, are synced and then renamed over it, so a failure at any moment
// leaves the older file whole. Results come back through a completion call before Save or Load
// returns; nothing is thrown to the caller.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/Enum.h"
#include "engine/io/Record.h"
#include "engine/io/Text.h"

namespace vt {

VT_ENUM(SaveResult, Success, Error, EmptyData)

using CompleteMethod = std::function<void(SaveResult, const std::string& message)>;
using LoadCompleteMethod =
    std::function<void(std::optional<Json> record, SaveResult, const std::string& message)>;

namespace SaveEncryption {
/// The save files' scrambler: works on the bytes in place, position by position, with no key;
/// Decrypt exactly undoes Encrypt.
class XOREncryption {
public:
    static void Encrypt(Text::Bytes& bytes);
    static void Decrypt(Text::Bytes& bytes);
};
} // namespace SaveEncryption

/// The byte conversions of the save files and their scrambler.
namespace BinarySerializationUtility {
Text::Bytes GetBytes(const std::string& utf8Text);
/// Fails (nothing, `error` set) for an odd byte count.
std::optional<std::string> GetString(const Text::Bytes& bytes, std::string* error = nullptr);
void EncryptData(Text::Bytes& bytes);
void DecryptData(Text::Bytes& bytes);
/// The binary object form of a record (used by the binary save methods) and back.
Text::Bytes SerializeProperties(const Json& record);
std::optional<Json> DeserializeProperties(const Text::Bytes& bytes, std::string* error = nullptr);
} // namespace BinarySerializationUtility

/// A way of storing records.
class ISaveClass {
public:
    virtual ~ISaveClass() = default;
    virtual void Save(const Json& data, const std::string& path, const CompleteMethod& done,
                      bool encrypted) = 0;
    virtual void Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
                      bool fromResources) = 0;
    virtual void ClearAllData(const std::string& path) = 0;
    virtual void ClearSingleSave(const std::string& path) = 0;
};

/// The method in use: JSON, UTF-16LE, scrambled, in a file.
class JSONSerializationFileSave : public ISaveClass {
public:
    void Save(const Json& data, const std::string& path, const CompleteMethod& done, bool encrypted) override;
    void Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
              bool fromResources) override;
    void ClearAllData(const std::string& path) override;
    void ClearSingleSave(const std::string& path) override;

    const std::string fileCreatedMessage = "File does not exists";

private:
    std::string saveStatus;
    std::string loadStatus;
};

/// Alternatives that code can select instead of the file save.
class BinarySerializationFileSave : public ISaveClass {
public:
    void Save(const Json& data, const std::string& path, const CompleteMethod& done, bool encrypted) override;
    void Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
              bool fromResources) override;
    void ClearAllData(const std::string& path) override;
    void ClearSingleSave(const std::string& path) override;
};

class BinarySerializationPlayerPrefs : public ISaveClass {
public:
    bool encripted = true;
    void UseEncription(bool value) { encripted = value; }
    void Save(const Json& data, const std::string& path, const CompleteMethod& done, bool encrypted) override;
    void Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
              bool fromResources) override;
    void ClearAllData(const std::string& path) override;
    void ClearSingleSave(const std::string& path) override;
};

class JSONSerializationPlayerPrefs : public ISaveClass {
public:
    void Save(const Json& data, const std::string& path, const CompleteMethod& done, bool encrypted) override;
    void Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
              bool fromResources) override;
    void ClearAllData(const std::string& path) override;
    void ClearSingleSave(const std::string& path) override;
};

/// A cloud save of the game-services platform that this build does not have.
class JSONSerializationGooglePlaySave : public ISaveClass {
public:
    void Save(const Json& data, const std::string& path, const CompleteMethod& done, bool encrypted) override;
    void Load(const std::string& path, const LoadCompleteMethod& done, bool encrypted,
              bool fromResources) override;
    void ClearAllData(const std::string&) override {}
    void ClearSingleSave(const std::string&) override {}
};

/// An empty template for a new method: its load never answers and its save stores nothing.
class NewSaveMethodTemplate : public ISaveClass {
public:
    void Save(const Json&, const std::string&, const CompleteMethod& done, bool) override;
    void Load(const std::string&, const LoadCompleteMethod&, bool, bool) override {}
    void ClearAllData(const std::string&) override {}
    void ClearSingleSave(const std::string&) override {}
};

class SaveManager {
public:
    static SaveManager& Instance();
    /// Replaces the method in use.
    void SetSaveMethod(std::unique_ptr<ISaveClass> method) { saveMethod = std::move(method); }

    template <Record T>
    void Save(const T& data, const std::string& path, const CompleteMethod& done, bool encrypted)
    {
        saveMethod->Save(ToJson(data), path, done, encrypted);
    }
    /// Loads a record; the completion gets the record, or nothing on failure.
    template <Record T>
    void Load(const std::string& path,
              const std::function<void(std::optional<T>, SaveResult, const std::string&)>& done,
              bool encrypted, bool fromResources = false)
    {
        saveMethod->Load(
            path,
            [&](std::optional<Json> j, SaveResult result, const std::string& message) {
                if (!j) {
                    done(std::nullopt, result, message);
                    return;
                }
                T record;
                if (!FromJson(*j, record)) {
                    done(std::nullopt, SaveResult::Error, "Deserialization Error: not a record");
                    return;
                }
                done(std::move(record), result, message);
            },
            encrypted, fromResources);
    }
    void ClearAllData(const std::string& path, bool /*useCloud*/ = false) { saveMethod->ClearAllData(path); }
    void ClearSingleSave(const std::string& path, bool /*useCloud*/ = false)
    {
        saveMethod->ClearSingleSave(path);
    }

private:
    SaveManager();
    std::unique_ptr<ISaveClass> saveMethod;
};

} // namespace vt
