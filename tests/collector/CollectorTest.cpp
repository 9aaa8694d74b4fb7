// plateful-collector as a study runs it: a real process on loopback, sent the game's form and
// forms the game would never send. What it stores, what it refuses (and that a refusal stores
// nothing, inside or outside its storage folder), a repeat stored once, nothing readable over
// HTTP, the log line per request, the clean stop, the CSV export and the answers to browsers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/io/Files.h"
#include "tests/collector/CollectorProcess.h"
#include "tests/collector/CollectorTestSupport.h"
#include "tests/engine/TempFolder.h"
#include "tools/collector/CsvExport.h"
#include "tools/collector/SqliteUploadIndex.h"

namespace plateful::testing {
namespace {

namespace fs = std::filesystem;

struct Posted {
  int status = 0;
  bool success = false;
  std::string msg;
};

// Sends one upload and boils the answer down to what the tests compare. With no HTTP answer the
// status stays 0, so a lost connection shows as a failed expectation.
Posted Post(const CollectorProcess& c, const std::string& body, const std::string& type = FormContentType()) {
  httplib::Client client("127.0.0.1", c.port());
  httplib::Result r = client.Post("/upload.php", body, type);
  Posted p;
  if (!r) return p;
  p.status = r->status;
  // With exceptions switched off, text that does not parse gives a discarded value, which is not
  // an object; success then stays false and msg empty.
  const nlohmann::json answer = nlohmann::json::parse(r->body, nullptr, false);
  if (answer.is_object()) {
    p.success = answer.value("success", false);
    p.msg = answer.value("msg", "");
  }
  return p;
}

// Every file below `folder`, relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> files;
  for (const std::string& f : engine::Files::ListFiles(folder, "*", true)) {
    files.push_back(fs::path(f).lexically_relative(folder).generic_string());
  }
  return files;
}

// Reads the index straight from the storage folder, from the test's own process and mostly while
// the collector is still running. An index that cannot be opened or read gives an empty list, the
// same as one without rows.
std::vector<collector::UploadRecord> Rows(const fs::path& storage) {
  collector::SqliteUploadIndex index(storage / "index.sqlite");
  if (!index.Open()) return {};
  engine::Result<std::vector<collector::UploadRecord>> rows = index.All();
  return rows ? rows.value() : std::vector<collector::UploadRecord>();
}

class CollectorTest : public ::testing::Test {
 protected:
  // Declared before `storage`, which is built from it: members are initialised in the order of
  // declaration.
  engine::testing::TempFolder temp;
  fs::path storage = temp / "storage";
  std::string Zip(const ZipEntries& entries) { return MakeZip(temp / "scratch.zip", entries); }
  std::string GoodZip() { return Zip({{"gamestate.json", "{}"}, {"log/NameTheFood/1798000000000.log", "logver:2\n"}}); }
};

// Makes three posts from two distinct archives and expects two files and two rows. The repeat must
// still be answered with success, since a sender whose first answer was lost has no other way to
// learn that its archive arrived.
TEST_F(CollectorTest, StoresTheGamesFormOnceWithItsIndexRow) {
  CollectorProcess c(storage);
  ASSERT_NE(c.port(), 0) << c.output();
  const std::string archive = GoodZip();
  const std::string gamestate = R"({"playerId":"L2346","gameStats":[]})";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "first" : "the same archive again (an answer lost on the way)");
    const Posted p = Post(c, GameForm("L2346", archive, gamestate));
    EXPECT_EQ(p.status, 200);
    EXPECT_TRUE(p.success);
    EXPECT_FALSE(p.msg.empty());
  }
  // Another child who drew the same id: a different archive, its own file.
  const std::string other = Zip({{"gamestate.json", R"({"other":true})"}});
  EXPECT_TRUE(Post(c, GameForm("L2346", other)).success);

  const std::vector<std::string> files = FilesBelow(storage / "archives");
  ASSERT_EQ(files.size(), 2u);
  const std::vector<collector::UploadRecord> rows = Rows(storage);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].playerId, "L2346");
  EXPECT_EQ(rows[0].buildVersion, "1.0.0");
  // The game state is kept as the text that was sent, not written anew from parsed JSON.
  EXPECT_EQ(rows[0].gamestate, gamestate);
  EXPECT_EQ(rows[0].bytes, archive.size());
  EXPECT_EQ(rows[0].peer, "127.0.0.1");
  // A SHA-256 has 256 bits, and at four bits for a hex digit that makes 64 characters.
  EXPECT_EQ(rows[0].sha256.size(), 64u);
  // The bound also settles the unit: a time in seconds would be a thousand times too small to
  // pass.
  EXPECT_GT(rows[0].receivedMillis, 1700000000000);
  // The key is a path relative to the archives folder, and the file there must match the upload
  // byte for byte.
  EXPECT_EQ(engine::Files::ReadAllText(storage / "archives" / rows[0].archiveKey).ValueOr(""), archive);
  EXPECT_NE(rows[0].archiveKey, rows[1].archiveKey);
}

// Each refusal, with what the answer must say and whether it is the game's form (answered
// with success false, which the game shows) or not a form of the game at all (a bad request).
TEST_F(CollectorTest, RefusalsStoreNothingAnywhere) {
  const std::string good = GoodZip();
  const std::string bomb = Zip({{"zeros.bin", std::string(4 * 1024 * 1024, '\0')}});
  // The archive has to stay below the --max-bytes of 200000 given to the collector further down;
  // otherwise it could be refused for its own size, and the limit on unpacked size would go
  // untested.
  ASSERT_LT(bomb.size(), 100000u) << "a small archive that unpacks big";
  struct Case {
    const char* what;
    std::string body;
    std::string type;
    int status;
    const char* reasonFragment;
  } cases[] = {
      {"id with a letter outside the alphabet", GameForm("L234I", good), FormContentType(), 200, "player id"},
      {"id too long", GameForm("L23466", good), FormContentType(), 200, "player id"},
      {"id with a path in it", GameForm("../L2", good), FormContentType(), 200, "player id"},
      {"empty build version", GameForm("L2346", good, "{}", ""), FormContentType(), 200, "build version"},
      {"game state that does not parse", GameForm("L2346", good, "{\"a\":"), FormContentType(), 200, "game state"},
      {"archive that is not a zip", GameForm("L2346", "PK not really"), FormContentType(), 200, "not a zip"},
      {"entry that climbs out", GameForm("L2346", Zip({{"log/../../evil.txt", "x"}})), FormContentType(), 200,
       "leaves its folder"},
      {"entry with an absolute name", GameForm("L2346", Zip({{"/tmp/evil.txt", "x"}})), FormContentType(), 200,
       "leaves its folder"},
      {"zip bomb", GameForm("L2346", bomb), FormContentType(), 200, "unpacks to more than"},
      {"larger than --max-bytes", GameForm("L2346", good + std::string(300000, 'x')), FormContentType(), 200,
       "larger than"},
      {"not a multipart form", "playerId=L2346", "application/x-www-form-urlencoded", 400, "not a multipart form"},
      {"multipart cut off inside a part", GameForm("L2346", good).substr(0, 200), FormContentType(), 400,
       "ends inside a part"},
      {"parts out of order",
       MakeForm({{"buildVersion", std::nullopt, "1"},
                 {"playerId", std::nullopt, "L2346"},
                 {"gamestate", {}, "{}"},
                 {std::nullopt, "dataFile", good}}),
       FormContentType(), 400, "must be the field playerId"},
      {"archive missing", MakeForm({{"playerId", {}, "L2346"}, {"buildVersion", {}, "1"}, {"gamestate", {}, "{}"}}),
       FormContentType(), 400, "parts"},
  };
  CollectorProcess c(storage, {"--max-bytes", "200000"});
  ASSERT_NE(c.port(), 0) << c.output();
  // Taken after the case table is built, so that files made while zipping the cases cannot count
  // as a change, and after the collector has started, so that its own files are already in the
  // list.
  const std::vector<std::string> before = FilesBelow(temp.path());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Posted p = Post(c, k.body, k.type);
    EXPECT_EQ(p.status, k.status);
    EXPECT_FALSE(p.success);
    EXPECT_NE(p.msg.find(k.reasonFragment), std::string::npos) << p.msg;
  }
  EXPECT_EQ(FilesBelow(temp.path()), before) << "no file made inside or outside the storage";
  EXPECT_TRUE(FilesBelow(storage / "archives").empty());
  EXPECT_TRUE(Rows(storage).empty());
  // The list above covers only what lies below the temporary folder. These two checks look where
  // the other entries would land: log/../../evil.txt unpacked in that folder ends up one level
  // above it, and the absolute name goes where it says.
  EXPECT_FALSE(fs::exists(temp.path().parent_path() / "evil.txt"));
  EXPECT_FALSE(fs::exists("/tmp/evil.txt"));
}

// A study's own codes are taken only by a collector started with the same pattern as the game's
// settings; the game's own ids always, and never an id that could not name a storage folder.
TEST_F(CollectorTest, APatternIdIsTakenOnlyWithTheSamePattern) {
  // S123 fits the study's pattern, while L2346 is one of the game's own ids and passes in both
  // collectors. S1234 and xS123 each contain a piece that fits and are still refused, so the whole
  // id has to match. S12 is one character short.
  struct Case {
    const char* id;
    bool withoutPattern;
    bool withPattern;
  } cases[] = {
      {"S123", false, true},   {"L2346", true, true}, {"S1234", false, false},
      {"xS123", false, false}, {"S12", false, false}, {"S/123", false, false},
  };
  // Two collectors run side by side, each with its own storage folder and a port of its own.
  CollectorProcess plain(temp / "plain");
  CollectorProcess study(temp / "study", {"--player-id-pattern", "S[0-9/]{3}"});
  ASSERT_NE(plain.port(), 0) << plain.output();
  ASSERT_NE(study.port(), 0) << study.output();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    // An archive of its own for each id: a repeated archive would be recognised, not stored.
    const std::string good = Zip({{"gamestate.json", "{}"}, {"id.txt", k.id}});
    const Posted p = Post(plain, GameForm(k.id, good));
    EXPECT_EQ(p.success, k.withoutPattern) << p.msg;
    const Posted q = Post(study, GameForm(k.id, good));
    EXPECT_EQ(q.success, k.withPattern) << q.msg;
    if (!k.withPattern) {
      // Only the collector started with a pattern is expected to mention it in its refusal.
      EXPECT_NE(q.msg.find("nor of the study's pattern"), std::string::npos) << q.msg;
    }
  }
  size_t taken = 0;
  // Each true adds 1, so the table gives 2 here, for S123 and L2346. Counting from the table keeps
  // the expected number right when rows are added.
  for (const Case& k : cases) taken += k.withPattern;
  EXPECT_EQ(Rows(temp / "study").size(), taken);
  EXPECT_TRUE(fs::exists(temp / "study" / "archives" / "S123"));
}

TEST_F(CollectorTest, NothingStoredCanBeReadOverHttpAndEachRequestIsLogged) {
  CollectorProcess c(storage);
  ASSERT_NE(c.port(), 0) << c.output();
  ASSERT_TRUE(Post(c, GameForm("L2346", GoodZip())).success);
  // The key comes from the index, so the requests below ask for a file that really exists; at()
  // throws if there is no row, which fails the test.
  const std::string key = Rows(storage).at(0).archiveKey;
  httplib::Client client("127.0.0.1", c.port());
  // Tries the key both as a path inside the storage folder and with that folder's name in front.
  // The upload address is in the list too, because it must not answer a GET.
  const std::vector<std::string> paths = {"/", "/upload.php", "/index.sqlite", "/archives/" + key,
                                          "/storage/archives/" + key};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    httplib::Result r = client.Get(path);
    // A 404 has to be a real answer; a dropped connection would leave no response to look at.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    // Zip data begins with the letters PK, so their absence shows that the error page carries no
    // archive.
    EXPECT_EQ(r->body.find("PK"), std::string::npos);
  }
  // Stopping comes before reading the log, since Stop joins the reader thread and the text is
  // complete only after that.
  EXPECT_EQ(c.Stop(), 0) << "a clean stop on SIGTERM";
  const std::string out = c.output();
  EXPECT_NE(out.find("POST /upload.php 200 stored " + key), std::string::npos) << out;
  EXPECT_NE(out.find("GET /index.sqlite 404"), std::string::npos) << out;
  EXPECT_NE(out.find("stopped"), std::string::npos) << out;
}

// A browser game's requests: the preflight and the upload are answered for the study's own
// origins only, matched exactly; an upload from any other page is refused and stores nothing.
TEST_F(CollectorTest, BrowserRequestsAreAnsweredForTheStudysOwnOriginsOnly) {
  // Gives origins in both accepted ways, as a comma-separated list with a space and as a repeated
  // option. The last one is in capitals with the default https port, which the collector has to
  // bring into the form browsers send.
  CollectorProcess c(storage, {"--allow-origin", "https://school.example, http://localhost:8000", "--allow-origin",
                               "HTTPS://Other.example:443"});
  ASSERT_NE(c.port(), 0) << c.output();
  httplib::Client client("127.0.0.1", c.port());
  // An origin is scheme, host and port together, so a change in one of them makes another origin.
  // The longer host begins with an allowed origin and would pass a mere prefix test. Capitals are
  // accepted in the option but not in the request, where browsers write lower case.
  const struct {
    const char* origin;
    bool allowed;
  } preflights[] = {
      {"https://school.example", true},
      {"http://localhost:8000", true},
      {"https://other.example", true},  // the listed origin as a browser writes it
      {"https://school.example.evil.example", false},
      {"https://school.example:8443", false},
      {"http://school.example", false},
      {"HTTPS://SCHOOL.EXAMPLE", false},
      {"null", false},
      {"", false},
  };
  for (const auto& p : preflights) {
    SCOPED_TRACE(p.origin);
    httplib::Result r = client.Options("/upload.php", {{"Origin", p.origin},
                                                       {"Access-Control-Request-Method", "POST"},
                                                       {"Access-Control-Request-Headers", "content-type"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, p.allowed ? 204 : 403);
    // The answer repeats the one origin that asked, as the header can hold just one. A header that
    // is missing reads as "", which is what a refusal must give.
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), p.allowed ? p.origin : "");
    EXPECT_EQ(r->has_header("Access-Control-Allow-Methods"), p.allowed);
    if (p.allowed) {
      EXPECT_EQ(r->get_header_value("Access-Control-Allow-Methods"), "POST");
      EXPECT_EQ(r->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
    }
  }

  // A null origin leaves the header out altogether, as a native game does; that is a different
  // request from one with an empty Origin.
  const auto upload = [&](const char* origin, const std::string& archive) {
    httplib::Headers headers;
    if (origin) headers.emplace("Origin", origin);
    return client.Post("/upload.php", headers, GameForm("L2346", archive), FormContentType().c_str());
  };
  httplib::Result fromSchool = upload("https://school.example", GoodZip());
  ASSERT_TRUE(fromSchool);
  EXPECT_EQ(fromSchool->status, 200);
  EXPECT_EQ(fromSchool->get_header_value("Access-Control-Allow-Origin"), "https://school.example");
  EXPECT_NE(fromSchool->body.find("\"success\":true"), std::string::npos) << fromSchool->body;
  // Each of the three uploads carries a different archive. Were two of them equal, the second
  // would be recognised as a repeat, and the row count at the end could not show which were
  // stored.
  httplib::Result fromElsewhere = upload("https://elsewhere.example", Zip({{"gamestate.json", R"({"x":1})"}}));
  ASSERT_TRUE(fromElsewhere);
  EXPECT_EQ(fromElsewhere->status, 403);
  EXPECT_FALSE(fromElsewhere->has_header("Access-Control-Allow-Origin"));
  EXPECT_NE(fromElsewhere->body.find("\"success\":false"), std::string::npos) << fromElsewhere->body;
  httplib::Result native = upload(nullptr, Zip({{"gamestate.json", R"({"y":2})"}}));
  ASSERT_TRUE(native);
  EXPECT_EQ(native->status, 200);
  // A request without an Origin is not subject to the origin list: it is stored, and the answer
  // needs no cross-origin header.
  EXPECT_FALSE(native->has_header("Access-Control-Allow-Origin"));
  EXPECT_EQ(Rows(storage).size(), 2u) << "the school's upload and the native one, not the foreign page's";
  EXPECT_EQ(c.Stop(), 0);
  EXPECT_NE(c.output().find("OPTIONS /upload.php 204 preflight from https://school.example"), std::string::npos)
      << c.output();
  EXPECT_NE(c.output().find("POST /upload.php 403 refused: the origin 'https://elsewhere.example'"), std::string::npos)
      << c.output();
}

// With no --allow-origin given, an Origin on an upload does not cause a refusal. The upload is
// stored, and it is the browser that keeps the answer from the page, because the header that would
// permit reading it is absent.
TEST_F(CollectorTest, WithoutAllowedOriginsNoCrossOriginHeaderIsSent) {
  CollectorProcess c(storage);
  ASSERT_NE(c.port(), 0) << c.output();
  httplib::Client client("127.0.0.1", c.port());
  httplib::Result preflight =
      client.Options("/upload.php", {{"Origin", "https://school.example"}, {"Access-Control-Request-Method", "POST"}});
  ASSERT_TRUE(preflight);
  // Which status comes back is left open; it must just not be the 204 that grants a preflight.
  EXPECT_NE(preflight->status, 204);
  httplib::Result posted = client.Post("/upload.php", {{"Origin", "https://school.example"}},
                                       GameForm("L2346", GoodZip()), FormContentType().c_str());
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 200) << "stored as any upload is";
  // Goes through pointers because an httplib::Result can be moved but not copied, and a braced
  // list copies its elements.
  for (const httplib::Result* r : {&preflight, &posted}) {
    for (const auto& [name, value] : (*r)->headers) {
      // rfind with position 0 looks at the start of the name only, so npos means that the name
      // does not begin with this prefix.
      EXPECT_EQ(name.rfind("Access-Control-", 0), std::string::npos) << name << ": " << value;
    }
  }
}

// Stops the collector in the middle of a large upload and expects it to finish receiving, store
// and answer before it exits. One thread sends while the test's own thread gives the stop.
TEST_F(CollectorTest, AStopWhileAnArchiveArrivesStoresItWhole) {
  CollectorProcess c(storage);
  ASSERT_NE(c.port(), 0) << c.output();
  std::string noise(16 * 1024 * 1024, '\0');
  uint32_t x = 12345;
  // A linear congruential generator whose top byte is taken at each step; the unsigned product
  // wraps by definition, so the bytes are the same in each run. Noise hardly compresses, so the
  // archive stays near 16 MiB, where zeros would shrink to a few kilobytes and be sent before the
  // stop could fall in the middle.
  for (char& ch : noise) ch = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  const std::string archive = Zip({{"gamestate.json", "{}"}, {"log/A/1.log", noise}});
  const std::string body = GameForm("L2346", archive);
  // The body goes out in pieces, slowly after the first half; the stop comes then. Half is more
  // than the sockets' buffers hold, so the server is reading it by then. (A connection the server
  // has not yet accepted is refused by the stop; the game keeps that archive for next time.)
  std::atomic<bool> halfway = false;
  // Written by the sender thread without a lock and read only after the join; the atomic flag is
  // what the two threads share while both run.
  Posted p;
  std::thread sender([&] {
    httplib::Client client("127.0.0.1", c.port());
    httplib::Result r = client.Post(
        "/upload.php", body.size(),
        [&](size_t offset, size_t length, httplib::DataSink& sink) {
          // httplib calls this again and again with the offset reached so far until the whole
          // length is sent. At 64 KiB a piece, the second half of about 8 MiB takes some 128
          // calls; with 5 ms of sleep each, at least 0.6 s remain for the stop to arrive.
          sink.write(body.data() + offset, std::min<size_t>(length, 64 * 1024));
          if (offset > body.size() / 2) {
            halfway = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          return true;
        },
        FormContentType());
    if (r) {
      p.status = r->status;
      p.success = nlohmann::json::parse(r->body, nullptr, false).value("success", false);
    }
  });
  while (!halfway) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Status 0 means that the collector ended by itself within Stop's ten seconds; being killed
  // would give -1.
  EXPECT_EQ(c.Stop(), 0);
  sender.join();
  EXPECT_EQ(p.status, 200) << c.output();
  EXPECT_TRUE(p.success);
  const std::vector<std::string> stored = FilesBelow(storage / "archives");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(engine::Files::ReadAllText(storage / "archives" / stored[0]).ValueOr(""), archive);
  EXPECT_EQ(Rows(storage).size(), 1u);
  // The upload must have left the tmp folder by the time the process ends, whole in the archives
  // or not at all.
  EXPECT_TRUE(FilesBelow(storage / "tmp").empty()) << "no temporary file left";
}

TEST_F(CollectorTest, ExportWritesOneCsvRowPerUpload) {
  {
    // The inner block ends the collector through its destructor, so the export below works on a
    // storage folder that no process is writing to.
    CollectorProcess c(storage);
    ASSERT_NE(c.port(), 0) << c.output();
    // This game state holds a comma, quotes and backslashes, the characters that put CSV quoting
    // to the test.
    ASSERT_TRUE(Post(c, GameForm("L2346", GoodZip(), R"({"a":"x,\"y\""})")).success);
    ASSERT_TRUE(Post(c, GameForm("LZZZZ", Zip({{"gamestate.json", "{}"}}))).success);
  }
  const std::string csv = (temp / "out.csv").string();
  const std::string command =
      std::string(PLATEFUL_COLLECTOR_PATH) + " export --storage " + storage.string() + " --csv " + csv + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> lines = engine::Files::ReadLines(csv).ValueOr({});
  // One header line and two uploads. Neither game state contains a line break, so lines and rows
  // are the same here.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "player_id,build_version,received_millis,bytes,sha256,peer,archive,gamestate");
  EXPECT_EQ(lines[1].rfind("L2346,1.0.0,", 0), 0u);
  // CSV puts the field in quotes and doubles each quote inside it. A backslash has no meaning
  // there and stays single, so an escaped quote of the JSON becomes a backslash and two quotes.
  EXPECT_NE(lines[1].find(R"("{""a"":""x,\""y\""""}")"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("LZZZZ,", 0), 0u);
}

// Status 2 stands for arguments that are wrong in themselves, such as a port above 65535, a
// certificate without its key or an origin with a path. Status 1 is for well-formed arguments that
// fail when carried out, such as certificate files or a storage folder that do not exist. The
// single quotes in the rows keep the shell from treating the brackets and the star as file
// patterns.
TEST(CollectorCommandLineTest, RefusesWhatCannotRun) {
  engine::testing::TempFolder temp;
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"", 2},
      {"--storage " + (temp / "s").string() + " --port 70000", 2},
      {"--storage " + (temp / "s").string() + " --cert only.pem", 2},
      {"--storage " + (temp / "s").string() + " --cert missing.pem --key missing.pem --port 0", 1},
      {"export --storage " + (temp / "nothing").string() + " --csv " + (temp / "o.csv").string(), 1},
      {"--storage " + (temp / "s").string() + " --player-id-pattern 'S[0-9'", 2},
      {"--storage " + (temp / "s").string() + " --allow-origin school.example", 2},
      {"--storage " + (temp / "s").string() + " --allow-origin https://school.example/", 2},
      {"--storage " + (temp / "s").string() + " --allow-origin 'https://a.example,*'", 2},
      {"--storage " + (temp / "s").string() + " --allow-origin https://a.example:99999", 2},
      {"--help", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string command = std::string(PLATEFUL_COLLECTOR_PATH) + " " + c.args + " >/dev/null 2>&1";
    // std::system returns only when the command has ended, so a row must be one that makes the
    // collector exit by itself; an accepted command line would go on serving.
    const int raw = std::system(command.c_str());
    // std::system gives a wait status rather than the exit code, which has to be extracted first.
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
  }
}

}  // namespace
}  // namespace plateful::testing
