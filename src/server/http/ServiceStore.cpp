/*
 * Keeps accounts, sessions, cloud data, players, scores and analytics in one SQLite file behind
 * one connection. Open has to succeed before the other database methods are used. Each of those
 * holds the store's lock for its whole run, so several statements in one call are not interleaved
 * with other threads' calls. Queries go through Statement, which binds values in order, reads rows
 * and finalises itself at the end of its scope. Storage failures are logged and set storageFailed,
 * and the caller sees the same empty, zero or false result as for a missing row.
 */
#include "server/http/ServiceStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace vt::server {

namespace {

// How long SQLite keeps retrying while another connection holds the database lock; without it a
// busy file fails at once.
constexpr int kBusyTimeoutMs = 5000;

// Runs at each Open, so every statement has to tolerate an existing file. IF NOT EXISTS leaves a
// table already there as it is: adding a column here does not add it to old databases. NOCASE on
// accounts.name makes Ace and ace the same name, both for UNIQUE and for lookups.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE, password TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
    hash BLOB PRIMARY KEY, kind INTEGER NOT NULL, owner INTEGER NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS cloud_accounts(
    account INTEGER PRIMARY KEY, title TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS user_data(
    account INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated INTEGER NOT NULL,
    PRIMARY KEY(account, key));
CREATE TABLE IF NOT EXISTS friends(
    account INTEGER NOT NULL, friend INTEGER NOT NULL, PRIMARY KEY(account, friend));
CREATE TABLE IF NOT EXISTS shares(
    id INTEGER PRIMARY KEY, account INTEGER, link TEXT NOT NULL, title TEXT NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players(
    id INTEGER PRIMARY KEY, key_hash BLOB NOT NULL UNIQUE, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS achievements(
    player INTEGER NOT NULL, id TEXT NOT NULL, progress REAL NOT NULL, unlocked INTEGER NOT NULL,
    PRIMARY KEY(player, id));
CREATE TABLE IF NOT EXISTS game_events(
    player INTEGER NOT NULL, id TEXT NOT NULL, total INTEGER NOT NULL, PRIMARY KEY(player, id));
CREATE TABLE IF NOT EXISTS scores(
    board TEXT NOT NULL, player INTEGER NOT NULL, score INTEGER NOT NULL, time INTEGER NOT NULL,
    PRIMARY KEY(board, player));
CREATE INDEX IF NOT EXISTS scores_by_board ON scores(board, score DESC, time);
CREATE TABLE IF NOT EXISTS events(
    id INTEGER PRIMARY KEY, installation TEXT NOT NULL, kind TEXT NOT NULL, text TEXT NOT NULL,
    value REAL, time INTEGER NOT NULL, received INTEGER NOT NULL);
)";

} // namespace

/// One prepared statement with its parameters bound in order; finalised when it goes.
struct ServiceStore::Statement {
    ServiceStore& store;
    sqlite3_stmt* stmt = nullptr;
    // SQLite numbers parameters from 1 but result columns from 0, so Int(0) reads the first
    // column.
    int next = 1;

    Statement(ServiceStore& s, const char* sql) : store(s)
    {
        // A failed prepare leaves stmt null. The binds then do nothing and Step and Run return
        // false, so callers need no check of their own.
        if (sqlite3_prepare_v2(store.db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            spdlog::error("services storage: cannot prepare a statement: {}", sqlite3_errmsg(store.db));
            store.storageFailed = true;
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement& Bind(int64_t v)
    {
        if (stmt)
            sqlite3_bind_int64(stmt, next, v);
        ++next;
        return *this;
    }
    Statement& Bind(double v)
    {
        if (stmt)
            sqlite3_bind_double(stmt, next, v);
        ++next;
        return *this;
    }
    Statement& Bind(const std::string& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the
        // statement runs.
        if (stmt)
            sqlite3_bind_text(stmt, next, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        ++next;
        return *this;
    }
    // For the hash columns. SQLite never finds a blob equal to a text value, so a hash written
    // with BindBlob has to be looked up with BindBlob too.
    Statement& BindBlob(const std::string& v)
    {
        if (stmt)
            sqlite3_bind_blob(stmt, next, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        ++next;
        return *this;
    }
    Statement& BindNull()
    {
        if (stmt)
            sqlite3_bind_null(stmt, next);
        ++next;
        return *this;
    }
    /// True while a row is there; false at the end or on a failure (which is logged).
    bool Step()
    {
        if (!stmt)
            return false;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            spdlog::error("services storage: {}", sqlite3_errmsg(store.db));
            store.storageFailed = true;
        }
        return false;
    }
    /// Runs a statement that returns no rows; false when it failed.
    bool Run()
    {
        if (!stmt)
            return false;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
            return true;
        lastCode = rc;
        // A constraint failure is an ordinary answer, such as a name already taken in
        // CreateAccount, so it is neither logged nor counted as a storage failure.
        if (rc != SQLITE_CONSTRAINT) {
            spdlog::error("services storage: {}", sqlite3_errmsg(store.db));
            store.storageFailed = true;
        }
        return false;
    }
    // The column readers are valid only after Step has returned true, and only until the next
    // Step.
    int64_t Int(int col) const { return sqlite3_column_int64(stmt, col); }
    double Real(int col) const { return sqlite3_column_double(stmt, col); }
    bool IsNull(int col) const { return sqlite3_column_type(stmt, col) == SQLITE_NULL; }
    std::string Text(int col) const
    {
        // The text has to be fetched before its byte count, because fetching may convert the value
        // and change its length. A NULL column gives a null pointer, returned here as an empty
        // string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
    }
    int lastCode = SQLITE_OK;
};

ServiceStore::~ServiceStore()
{
    if (db)
        sqlite3_close(db);
}

// Takes no lock itself; its callers already hold it. On failure SQLite allocates the message,
// which has to go back through sqlite3_free.
bool ServiceStore::Exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        spdlog::error("services storage: {}", message ? message : "failure");
        sqlite3_free(message);
        storageFailed = true;
        return false;
    }
    return true;
}

bool ServiceStore::Open(const std::string& path, std::string* error)
{
    std::lock_guard guard(lock);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        if (error)
            *error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand out a connection even when opening fails, so it is closed here, after
        // its error text has been read. Closing a null handle does nothing.
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // WAL keeps readers and the writer apart; FULL syncs each commit, so an answered write
    // survives the machine going down, not only the program.
    bool ok = Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=FULL;") &&
              Exec("PRAGMA foreign_keys=ON;") && Exec(kSchema);
    if (!ok) {
        if (error)
            *error = "cannot prepare " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        db = nullptr;
        return false;
    }
    storageFailed = false;
    return true;
}

// ---- accounts ----

int64_t ServiceStore::CreateAccount(const std::string& name, const std::string& passwordHash, int64_t now)
{
    std::lock_guard guard(lock);
    Statement s(*this, "INSERT INTO accounts(name, password, created) VALUES(?, ?, ?)");
    s.Bind(name).Bind(passwordHash).Bind(now);
    // Zero means either a taken name or a storage failure; only the second sets storageFailed.
    if (!s.Run())
        return 0;
    // The last row id belongs to the connection, so it is read under the same lock as the insert,
    // before another thread can insert something.
    return sqlite3_last_insert_rowid(db);
}

// Matches without regard to ASCII case and returns the name as it was first spelled, not as it was
// asked for.
std::optional<AccountRow> ServiceStore::FindAccount(const std::string& name)
{
    std::lock_guard guard(lock);
    Statement s(*this, "SELECT id, name, password FROM accounts WHERE name = ?");
    s.Bind(name);
    if (!s.Step())
        return std::nullopt;
    return AccountRow{s.Int(0), s.Text(1), s.Text(2)};
}

std::optional<AccountRow> ServiceStore::Account(int64_t id)
{
    std::lock_guard guard(lock);
    Statement s(*this, "SELECT id, name, password FROM accounts WHERE id = ?");
    s.Bind(id);
    if (!s.Step())
        return std::nullopt;
    return AccountRow{s.Int(0), s.Text(1), s.Text(2)};
}

// ---- sessions ----

void ServiceStore::AddSession(const std::string& tokenHash, SessionKind kind, int64_t owner, int64_t expires)
{
    std::lock_guard guard(lock);
    Statement s(*this, "INSERT INTO sessions(hash, kind, owner, expires) VALUES(?, ?, ?, ?)");
    s.BindBlob(tokenHash).Bind(int64_t(kind)).Bind(owner).Bind(expires);
    s.Run();
}

// The kind is part of the match, so a token issued for one kind does not pass as another. A
// session with expires 1000 is good at 999 and gone at 1000, the same moment RemoveExpiredSessions
// may delete it.
std::optional<int64_t> ServiceStore::SessionOwner(const std::string& tokenHash, SessionKind kind, int64_t now)
{
    std::lock_guard guard(lock);
    Statement s(*this, "SELECT owner FROM sessions WHERE hash = ? AND kind = ? AND expires > ?");
    s.BindBlob(tokenHash).Bind(int64_t(kind)).Bind(now);
    if (!s.Step())
        return std::nullopt;
    return s.Int(0);
}

void ServiceStore::RemoveSession(const std::string& tokenHash)
{
    std::lock_guard guard(lock);
    Statement s(*this, "DELETE FROM sessions WHERE hash = ?");
    s.BindBlob(tokenHash);
    s.Run();
}

// Only clears out dead rows; SessionOwner checks the expiry itself and does not depend on this
// having run.
void ServiceStore::RemoveExpiredSessions(int64_t now)
{
    std::lock_guard guard(lock);
    Statement s(*this, "DELETE FROM sessions WHERE expires <= ?");
    s.Bind(now);
    s.Run();
}

// ---- cloud data ----

bool ServiceStore::CloudAccountExists(int64_t account)
{
    std::lock_guard guard(lock);
    Statement s(*this, "SELECT 1 FROM cloud_accounts WHERE account = ?");
    s.Bind(account);
    return s.Step();
}

void ServiceStore::CreateCloudAccount(int64_t account, const std::string& title, int64_t now)
{
    std::lock_guard guard(lock);
    // A second call for the same account changes nothing: the first title and creation time stay.
    Statement s(*this, "INSERT OR IGNORE INTO cloud_accounts(account, title, created) VALUES(?, ?, ?)");
    s.Bind(account).Bind(title).Bind(now);
    s.Run();
}

std::map<std::string, std::string> ServiceStore::UserData(int64_t account)
{
    std::lock_guard guard(lock);
    std::map<std::string, std::string> out;
    Statement s(*this, "SELECT key, value FROM user_data WHERE account = ?");
    s.Bind(account);
    while (s.Step())
        out[s.Text(0)] = s.Text(1);
    return out;
}

PutResult ServiceStore::PutUserData(int64_t account, const std::map<std::string, std::string>& values,
                                    size_t maxKeys, int64_t now)
{
    std::lock_guard guard(lock);
    // UserData takes the same lock again on this thread, which only a recursive mutex permits.
    auto held = UserData(account);
    for (auto& [k, v] : values)
        held[k] = v;
    // The limit applies to the merged set, so overwriting a key costs nothing. With a, b and c
    // held, writing b and d makes 4 keys: accepted for maxKeys 4, refused for 3. The test comes
    // before BEGIN, so a refusal has nothing to roll back.
    if (held.size() > maxKeys)
        return PutResult::TooManyKeys;
    // All keys of one write land together or not at all.
    if (!Exec("BEGIN IMMEDIATE;"))
        return PutResult::Failed;
    bool ok = true;
    for (auto& [k, v] : values) {
        Statement s(*this, "INSERT INTO user_data(account, key, value, updated) VALUES(?, ?, ?, ?) "
                           "ON CONFLICT(account, key) DO UPDATE SET value = excluded.value, "
                           "updated = excluded.updated");
        s.Bind(account).Bind(k).Bind(v).Bind(now);
        // After the first failure the remaining inserts are skipped, and the rollback below
        // removes those already made.
        ok = ok && s.Run();
    }
    if (!ok) {
        Exec("ROLLBACK;");
        return PutResult::Failed;
    }
    return Exec("COMMIT;") ? PutResult::Stored : PutResult::Failed;
}

// ---- friends and shares ----

std::vector<AccountRow> ServiceStore::Friends(int64_t account)
{
    std::lock_guard guard(lock);
    std::vector<AccountRow> out;
    // Friendship is stored one way: the row (1, 2) lists 2 for account 1, but not 1 for account 2.
    // The join leaves out friends with no account row, and the password field stays empty in the
    // result.
    Statement s(*this, "SELECT a.id, a.name FROM friends f JOIN accounts a ON a.id = f.friend "
                       "WHERE f.account = ? ORDER BY a.name");
    s.Bind(account);
    while (s.Step())
        out.push_back({s.Int(0), s.Text(1), {}});
    return out;
}

void ServiceStore::AddFriend(int64_t account, int64_t other)
{
    std::lock_guard guard(lock);
    Statement s(*this, "INSERT OR IGNORE INTO friends(account, friend) VALUES(?, ?)");
    s.Bind(account).Bind(other);
    s.Run();
}

void ServiceStore::AddShare(std::optional<int64_t> account, const std::string& link, const std::string& title,
                            int64_t now)
{
    std::lock_guard guard(lock);
    Statement s(*this, "INSERT INTO shares(account, link, title, time) VALUES(?, ?, ?, ?)");
    // A share without an account is stored with NULL, which ShareCount's equality test never
    // matches, so it counts for nobody.
    if (account)
        s.Bind(*account);
    else
        s.BindNull();
    s.Bind(link).Bind(title).Bind(now);
    s.Run();
}

int64_t ServiceStore::ShareCount(int64_t account)
{
    std::lock_guard guard(lock);
    Statement s(*this, "SELECT COUNT(*) FROM shares WHERE account = ?");
    s.Bind(account);
    return s.Step() ? s.Int(0) : 0;
}

// ---- game-services players ----

int64_t ServiceStore::PlayerForKey(const std::string& keyHash, int64_t now)
{
    std::lock_guard guard(lock);
    {
        // New and known keys take the same path: the insert is ignored for a known key, and the
        // select then finds the id either way. The last insert id would not serve, as an ignored
        // insert leaves it unchanged.
        Statement s(*this, "INSERT OR IGNORE INTO players(key_hash, created) VALUES(?, ?)");
        s.BindBlob(keyHash).Bind(now);
        s.Run();
    }
    Statement s(*this, "SELECT id FROM players WHERE key_hash = ?");
    s.BindBlob(keyHash);
    return s.Step() ? s.Int(0) : 0;
}

// Computed from the id alone, without the database: player 7 becomes PILOT 1007.
std::string ServiceStore::PlayerName(int64_t player)
{
    // Players have no name of their own; a short number tells them apart on the boards.
    return "PILOT " + std::to_string(1000 + player);
}

// True only for the report that unlocks the achievement, so a repeated 100 returns false.
bool ServiceStore::ReportAchievement(int64_t player, const std::string& id, double progress, int64_t now)
{
    std::lock_guard guard(lock);
    bool wasUnlocked = false;
    {
        // Has to be read before the upsert, which may itself set the unlock time.
        Statement q(*this, "SELECT unlocked FROM achievements WHERE player = ? AND id = ?");
        q.Bind(player).Bind(id);
        wasUnlocked = q.Step() && q.Int(0) > 0;
    }
    // Progress never goes down: 40 followed by 30 stays 40. unlocked holds the time of the first
    // report of 100 or more, with 0 for still locked, and later reports keep that time. The
    // numbered parameters let ?3 appear twice with a single bind.
    Statement s(*this, "INSERT INTO achievements(player, id, progress, unlocked) VALUES(?1, ?2, ?3, "
                       "CASE WHEN ?3 >= 100 THEN ?4 ELSE 0 END) "
                       "ON CONFLICT(player, id) DO UPDATE SET progress = MAX(progress, excluded.progress), "
                       "unlocked = CASE WHEN unlocked > 0 THEN unlocked ELSE excluded.unlocked END");
    s.Bind(player).Bind(id).Bind(progress).Bind(now);
    return s.Run() && !wasUnlocked && progress >= 100;
}

std::vector<AchievementRow> ServiceStore::Achievements(int64_t player)
{
    std::lock_guard guard(lock);
    std::vector<AchievementRow> out;
    Statement s(*this, "SELECT id, progress, unlocked FROM achievements WHERE player = ? ORDER BY id");
    s.Bind(player);
    while (s.Step())
        out.push_back({s.Text(0), s.Real(1), s.Int(2)});
    return out;
}

void ServiceStore::IncrementGameEvent(int64_t player, const std::string& id, int64_t by)
{
    std::lock_guard guard(lock);
    // Adds to the running total: 3 held and 2 reported gives 5, and the first report creates the
    // row.
    Statement s(*this, "INSERT INTO game_events(player, id, total) VALUES(?, ?, ?) "
                       "ON CONFLICT(player, id) DO UPDATE SET total = total + excluded.total");
    s.Bind(player).Bind(id).Bind(by);
    s.Run();
}

void ServiceStore::SubmitScore(const std::string& board, int64_t player, int64_t score, int64_t now)
{
    std::lock_guard guard(lock);
    // Keeps one row for each player and board, the best score. An equal score changes nothing, so
    // the earlier time stays, and that time decides ties in the rankings.
    Statement s(*this,
                "INSERT INTO scores(board, player, score, time) VALUES(?, ?, ?, ?) "
                "ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, time = excluded.time "
                "WHERE excluded.score > scores.score");
    s.Bind(board).Bind(player).Bind(score).Bind(now);
    s.Run();
}

std::vector<ScoreRow> ServiceStore::TopScores(const std::string& board, size_t count)
{
    std::lock_guard guard(lock);
    std::vector<ScoreRow> out;
    Statement s(*this, "SELECT player, score FROM scores WHERE board = ? ORDER BY score DESC, time LIMIT ?");
    s.Bind(board).Bind(int64_t(count));
    while (s.Step()) {
        ScoreRow row;
        // The rank is the position in the list, so equal scores still get different ranks, the
        // earlier one first.
        row.rank = int64_t(out.size()) + 1;
        row.player = s.Int(0);
        row.score = s.Int(1);
        row.name = PlayerName(row.player);
        out.push_back(row);
    }
    return out;
}

std::optional<ScoreRow> ServiceStore::PlayerScore(const std::string& board, int64_t player)
{
    std::lock_guard guard(lock);
    Statement s(*this, "SELECT score, time FROM scores WHERE board = ? AND player = ?");
    s.Bind(board).Bind(player);
    if (!s.Step())
        return std::nullopt;
    ScoreRow row;
    row.player = player;
    row.score = s.Int(0);
    int64_t time = s.Int(1);
    row.name = PlayerName(player);
    // Counts the scores ahead, using the same order as TopScores; the two have to change together.
    // With 900, 700 at time 10 and 700 at time 20, the last has two ahead and ranks 3. A rank of 0
    // means the count failed.
    Statement r(*this,
                "SELECT COUNT(*) FROM scores WHERE board = ? AND (score > ? OR (score = ? AND time < ?))");
    r.Bind(board).Bind(row.score).Bind(row.score).Bind(time);
    row.rank = r.Step() ? r.Int(0) + 1 : 0;
    return row;
}

// ---- analytics ----

void ServiceStore::AddEvents(const std::vector<EventRow>& events, int64_t now)
{
    std::lock_guard guard(lock);
    // One transaction for the batch: it is stored whole or not at all, and it costs one synced
    // commit instead of one for each event.
    if (!Exec("BEGIN IMMEDIATE;"))
        return;
    bool ok = true;
    for (auto& e : events) {
        Statement s(*this, "INSERT INTO events(installation, kind, text, value, time, received) "
                           "VALUES(?, ?, ?, ?, ?, ?)");
        s.Bind(e.installation).Bind(e.kind).Bind(e.text);
        // An event without a value is stored as NULL, which keeps it apart from a value of 0.
        if (e.value)
            s.Bind(*e.value);
        else
            s.BindNull();
        // Two times are kept: the one the event carries and the one passed in by the caller as
        // received. Events returns only the first.
        s.Bind(e.time).Bind(now);
        ok = ok && s.Run();
    }
    Exec(ok ? "COMMIT;" : "ROLLBACK;");
}

std::vector<EventRow> ServiceStore::Events()
{
    std::lock_guard guard(lock);
    std::vector<EventRow> out;
    Statement s(*this, "SELECT installation, kind, text, value, time FROM events ORDER BY id");
    while (s.Step()) {
        EventRow e{s.Text(0), s.Text(1), s.Text(2), std::nullopt, s.Int(4)};
        // Reading NULL as a double gives 0, so the check is what keeps a missing value missing.
        if (!s.IsNull(3))
            e.value = s.Real(3);
        out.push_back(e);
    }
    return out;
}

} // namespace vt::server
