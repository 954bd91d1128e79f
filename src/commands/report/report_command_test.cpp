/*
 * Runs the tracciato program's report command end to end in temporary folders and checks the HTML
 * page it writes, its exit status and what it prints on standard error. The inputs are the
 * embedded scenario, a compiled set built by the fixture's SetUp, exported descriptions altered by
 * inserting text, and a generated million-metre description. Small string helpers pull an
 * attribute value, a count or one paragraph out of the page text. The statuses checked are 0 for a
 * written page, 1 for a compile or read failure, 2 for a usage error and 3 for a page that cannot
 * be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "commands/report/report_plan.h"
#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_tracciato;
using test_support::write_file;

const char* const kLine = "BrenzanoC_OstuviaC_linea.txt";
const char* const kTrain = "BrenzanoC_OstuviaC_4417-.txt";
const char* const kPage = "BrenzanoC_OstuviaC_4417.html";

// The value of `attribute` on the first element whose attributes begin with `start`.
std::string attribute_after(const std::string& page, const std::string& start,
                            const std::string& attribute) {
  const std::size_t element = page.find(start);
  if (element == std::string::npos) return "";
  // The value starts just past `attribute="` (the name's length plus 2 for the equals sign and the
  // quote) and runs to the next quote; the search starts at the element, so a matching attribute
  // earlier in the page is not taken.
  const std::size_t from = page.find(attribute + "=\"", element) + attribute.size() + 2;
  return page.substr(from, page.find('"', from) - from);
}

// Counts one character; the plan test counts commas in a polyline's points, one per point written
// as x,y, and the profile test counts 'h' commands in a path.
std::size_t count(const std::string& text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Each search resumes one past the last match, so overlapping matches count: "aa" in "aaa" gives
// 2.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

TEST(ReportCommand, EmbeddedScenarioInOneSelfContainedPage) {
  test_support::TempDir dir;
  // With no description given, the command reports the embedded scenario and names the page after
  // it.
  const auto run = run_tracciato({"report"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "wrote BrenzanoC_OstuviaC_4417.html\n");
  // --quiet drops the "wrote" line, so standard error is empty on success.
  EXPECT_EQ(run_tracciato({"report", "--quiet"}, dir.path()).err, "");
  const std::string page = read_file(dir / "BrenzanoC_OstuviaC_4417.html");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  for (const char* part : {"<svg id=\"plan\"", "<svg id=\"profile\"", "<table id=\"timetable\""}) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  for (const char* outside : {" src=", "url(http", "@import", "fetch(", "XMLHttpRequest"}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // References stay within the page.
  EXPECT_EQ(count(page, " href=\""), count(page, " href=\"#"));
  // The same scenario given as files gives the same page.
  ASSERT_EQ(run_tracciato({"export"}, dir.path()).status, 0);
  // export writes kLine and kTrain into the folder; reporting those two files must give a
  // byte-identical page, and the descriptions must remain afterwards.
  const auto files = run_tracciato({"report", kLine, kTrain, "--out", "again.html"}, dir.path());
  EXPECT_EQ(files.status, 0) << files.err;
  EXPECT_EQ(read_file(dir / "again.html"), page);
  EXPECT_TRUE(fs::exists(dir / kLine));  // descriptions never deleted
  EXPECT_TRUE(fs::exists(dir / kTrain));
}

// The page's paragraph that says where a scenario drawn from compiled files came from.
std::string drawn_from(const std::string& page) {
  const std::string start = "<p id=\"drawn-from\">";
  const std::size_t at = page.find(start);
  if (at == std::string::npos) return "";
  // The +4 keeps the closing </p> in the result, so erasing the result removes the whole
  // paragraph; an empty string means the page has none.
  return page.substr(at, page.find("</p>", at) + 4 - at);
}

// SetUp compiles the embedded scenario into the set folder and writes embedded.html from the
// embedded scenario, the page the drawn reports are compared with.
class ReportOfACompiledSet : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "set");
    ASSERT_EQ(run_tracciato({"--out", "set", "--headless", "--quiet"}, dir.path()).status, 0);
    ASSERT_EQ(run_tracciato({"report", "--out", "embedded.html"}, dir.path()).status, 0);
  }
  // Reports from the compiled .sim in the set folder; tests remove or damage other files of the
  // set before calling it.
  test_support::ProgramRun report_of_set(const std::string& out) {
    return run_tracciato({"report", fs::path("set") / "BrenzanoC_OstuviaC_4417.sim", "--out", out},
                         dir.path());
  }
  test_support::TempDir dir;
};

TEST_F(ReportOfACompiledSet, IsTheScenariosOwnPageSayingItWasDrawnFromTheCompiledFiles) {
  const auto run = report_of_set("drawn.html");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "wrote drawn.html\n");
  const std::string page = read_file(dir / "drawn.html");
  const std::string paragraph = drawn_from(page);
  EXPECT_EQ(paragraph,
            "<p id=\"drawn-from\">Drawn from the compiled files BrenzanoC_OstuviaC_4417.sim, "
            "BrenzanoC_OstuviaC_4417.dat and BrenzanoC_OstuviaC_linea.dat through the "
            "descriptions the decompiler gives for them, which compile to their very bytes.</p>");
  // With its drawn-from paragraph erased, the page drawn from the compiled files must equal the
  // embedded scenario's page exactly, and that page has no such paragraph.
  std::string without = page;
  without.erase(page.find(paragraph), paragraph.size());
  EXPECT_EQ(without, read_file(dir / "embedded.html"));
  EXPECT_EQ(drawn_from(read_file(dir / "embedded.html")), "");
}

TEST_F(ReportOfACompiledSet, WithoutItsGeometryFileSaysSoAndDrawsNoPlan) {
  // Without the line's .dat file there is no geometry, so the paragraph names the missing file and
  // the page shows "No plan" in place of a plan.
  fs::remove(dir / "set" / "BrenzanoC_OstuviaC_linea.dat");
  const auto run = report_of_set("drawn.html");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string page = read_file(dir / "drawn.html");
  EXPECT_NE(drawn_from(page).find("BrenzanoC_OstuviaC_4417.dat, without a "
                                  "BrenzanoC_OstuviaC_linea.dat, through the descriptions"),
            std::string::npos)
      << drawn_from(page);
  EXPECT_NE(page.find("No plan"), std::string::npos);
}

TEST_F(ReportOfACompiledSet, ThatIsDamagedWritesNoPage) {
  // A .sim of a few bytes cannot be read: status 1, a message naming a byte offset, and no page,
  // unlike a compile error, which still writes one.
  write_file(dir / "set" / "BrenzanoC_OstuviaC_4417.sim", "too short");
  const auto run = report_of_set("drawn.html");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("tracciato: ")) << run.err;
  EXPECT_NE(run.err.find("offset "), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "drawn.html"));
}

TEST(ReportCommand, ACompileErrorIsStatusOneWithTheReportWritten) {
  test_support::TempDir dir;
  ASSERT_EQ(run_tracciato({"export"}, dir.path()).status, 0);
  std::string line = read_file(dir / kLine);
  // Inserting a second signboard at 850 m before the [fine] marker makes the compile fail with
  // Errore n. 6; the page is still written, explains the clash in words and marks an error at
  // position 850.
  line.insert(line.find("[fine]"), "cartello_indicatore,  850,   (G)\r\n");
  write_file(dir / "Rotta_linea.txt", line);
  fs::copy_file(dir / kTrain, dir / "Rotta_9-.txt");
  const auto run = run_tracciato({"report", "Rotta_linea.txt", "Rotta_9-.txt"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with(" Errore n. 6\nRotta_linea.txt:")) << run.err;
  EXPECT_TRUE(run.err.ends_with("\nwrote Rotta_9.html\n")) << run.err;
  const std::string page = read_file(dir / "Rotta_9.html");
  EXPECT_NE(page.find("the signboard at 850 m (km 136+500) falls in the same 50 m of track"),
            std::string::npos);
  EXPECT_NE(page.find("data-kind=\"error\" data-position=\"850\""), std::string::npos);
}

// The compile refuses it only as it writes the header; the report says so at its row.
TEST(ReportCommand, AStationNameTheHeaderCannotHoldIsAnErrorAtItsRow) {
  test_support::TempDir dir;
  ASSERT_EQ(run_tracciato({"export"}, dir.path()).status, 0);
  std::string train = read_file(dir / kTrain);
  const std::size_t name = train.find("BRENZANO C.le\r\n");
  ASSERT_NE(name, std::string::npos);
  // 70000 'A' bytes before the 13-byte "BRENZANO C.le" make a 70,013-byte name; the compile fails
  // with Errore n. 25 on the train file, and the page reports that length.
  train.insert(name, std::string(70000, 'A'));
  write_file(dir / "Lunga_9-.txt", train);
  fs::copy_file(dir / kLine, dir / "Lunga_linea.txt");
  const auto run = run_tracciato({"report", "Lunga_linea.txt", "Lunga_9-.txt"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with(" Errore n. 25\nLunga_9-.txt:")) << run.err.substr(0, 200);
  const std::string page = read_file(dir / "Lunga_9.html");
  EXPECT_NE(page.find("the station name is 70,013 bytes long"), std::string::npos);
}

TEST(ReportCommand, UsageErrorsWriteNothing) {
  test_support::TempDir dir;
  ASSERT_EQ(run_tracciato({"export"}, dir.path()).status, 0);
  // Every case must exit with status 2, print the usage line and leave the folder's file names
  // unchanged, whether the fault is an option, the number or order of descriptions, an output
  // named like a description, or an --out missing or ending in .pdf in either letter case.
  const std::vector<std::vector<std::string>> cases = {
      {"--base", "Altro"},
      {kLine},
      {kLine, kTrain, kTrain},
      {kLine, kTrain, "--out", kTrain},
      {kLine, "plain.txt"},
      {kTrain, kLine},
      {"--colour"},
      {"--out"},
      {"--out", "report.pdf"},
      {"--out", "REPORT.PDF"},
  };
  const auto before = test_support::file_names(dir.path());
  // Each case is copied so "report" can be put in front of its arguments.
  for (std::vector<std::string> args : cases) {
    args.insert(args.begin(), "report");
    const auto run = run_tracciato({args.begin(), args.end()}, dir.path());
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(run.err.starts_with("usage: tracciato report")) << run.err;
  }
  EXPECT_EQ(test_support::file_names(dir.path()), before);
}

TEST(ReportCommand, UnwritableReportIsStatusThree) {
  test_support::TempDir dir;
  // A folder holding a folder of the page's own name.
  fs::create_directories(dir / "taken" / kPage);
  // taken/ holds a folder named like the page, so --out taken resolves to that folder's path and
  // cannot be written; absent/r.html has no parent folder. Each must name the resolved path and
  // end with "nothing was written".
  const std::vector<std::pair<std::string, fs::path>> cases = {{"taken", fs::path("taken") / kPage},
                                                               {"absent/r.html", "absent/r.html"}};
  for (const auto& [out, written] : cases) {
    const auto run = run_tracciato({"report", "--out", out}, dir.path());
    EXPECT_EQ(run.status, 3) << out;
    EXPECT_TRUE(run.err.starts_with("tracciato: cannot write " + shown_path(written) + ": "))
        << run.err;
    EXPECT_TRUE(run.err.ends_with("\nnothing was written\n")) << run.err;
  }
}

TEST(ReportCommand, AFolderGivenToOutHoldsThePageUnderItsOwnName) {
  test_support::TempDir dir;
  fs::create_directory(dir / "pages");
  // With and without a trailing slash, the folder receives the page under the scenario's name; the
  // page is removed first so each round proves its own write.
  for (const char* out : {"pages", "pages/"}) {
    fs::remove(dir / "pages" / kPage);
    const auto run = run_tracciato({"report", "--out", out}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "pages" / kPage)) << out;
  }
}

TEST(ReportCommand, AReadOnlyReportStaysUnlessForced) {
  test_support::TempDir dir;
  write_file(dir / "kept.html", "earlier");
  // Clearing every write bit makes kept.html read-only: without --force the command exits 3 and
  // the file keeps "earlier", and with --force the page replaces it.
  fs::permissions(dir / "kept.html",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto refused = run_tracciato({"report", "--out", "kept.html"}, dir.path());
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err,
            "tracciato: cannot write kept.html: it is read-only; --force replaces it\n"
            "nothing was written\n");
  EXPECT_EQ(read_file(dir / "kept.html"), "earlier");
  const auto forced = run_tracciato({"report", "--out", "kept.html", "--force"}, dir.path());
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_NE(read_file(dir / "kept.html"), "earlier");
}

// A line of 1000000 m: a curve every 2 km, a gradient change every 500 m; a train with
// stations, signals and slowdowns along it.
std::pair<std::string, std::string> million_metre_scenario() {
  std::vector<std::string> line;
  // 500 curve rows, one per 2000 m, each 600 m long and starting 200 m into its 2 km; the letter
  // alternates d and s every 2 km and the class cycles 1 to 6.
  for (int p = 0; p < 1000000; p += 2000) {
    line.emplace_back(std::string("curva") + (p % 4000 == 0 ? "d" : "s") +
                      std::to_string(p / 2000 % 6 + 1) + ",  " + std::to_string(p + 200) +
                      ",  600");
  }
  // 2000 pendenza rows, one per 500 m, their values cycling from -12 to 12.
  for (int p = 0; p < 1000000; p += 500) {
    line.emplace_back("pendenza,  " + std::to_string(p) + ",  " +
                      std::to_string(p / 500 % 25 - 12));
  }
  std::vector<std::string> train;
  // 100 speed rows, one per 10 km, alternating 80 and 120.
  for (int p = 0; p < 1000000; p += 10000) {
    train.emplace_back("velocita,  " + std::to_string(p) + ",  " + (p % 20000 == 0 ? "80" : "120"));
  }
  // Ten stations, at 50 km and then every 100 km.
  for (int k = 0; k < 10; ++k) {
    train.emplace_back("stazione,  " + std::to_string(k * 100000 + 50000) +
                       ",  2,  200,  0, 0, 0,  1,1,0,  2,1,1,   50,  8, 0, 0, S" +
                       std::to_string(k));
  }
  // Fifty signals, every 20 km from 7000 m.
  for (int k = 0; k < 50; ++k) {
    train.emplace_back("segnale,  " + std::to_string(k * 20000 + 7000) +
                       ",  1, 4, 1,  0, 0,  0,  0,0,0, 0");
  }
  // Two slowdowns, at 300 km and 700 km, so the speed profile gains exactly two cuts.
  train.emplace_back("rallentamento,  300000,  60,  1000, 1,  0,  0");
  train.emplace_back("rallentamento,  700000,  40,  500, 1,  1,  0");
  return {test_support::line_description_with(
              {"lunghezza percorso,  1000000", "ripetizione segnali 4 codici,    0    ,0"}, line),
          test_support::train_description(train)};
}

TEST(ReportCommand, AMillionMetreRouteStaysSmall) {
  test_support::TempDir dir;
  const auto [line, train] = million_metre_scenario();
  write_file(dir / "Lungo_linea.txt", line);
  write_file(dir / "Lungo_1-.txt", train);
  const auto run = run_tracciato({"report", "Lungo_linea.txt", "Lungo_1-.txt"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = read_file(dir / "Lungo_1.html");
  // A route of 1000000 m still gives a page of at most 2 MiB.
  EXPECT_LE(page.size(), 2u * 1024 * 1024);
  // The plan: simplified, yet following the 500 curves.
  const std::size_t plan_points =
      count(attribute_after(page, "<polyline class=\"line\"", "points"), ',');
  // The plan is capped at kPlanPoints points yet keeps more than 1000, twice the number of curves.
  EXPECT_LE(plan_points, kPlanPoints);
  EXPECT_GT(plan_points, 1000u);
  // The profiles: one step per change of value, so never more than one per 50 m cell.
  const std::string gradient = attribute_after(page, "<path class=\"gradient\"", "d");
  const std::string speed = attribute_after(page, "<path class=\"speed-limit\"", "d");
  // The 2000 pendenza rows give 2000 steps, one per row.
  EXPECT_EQ(count(gradient, 'h'), 2000u);  // one per gradient row
  // One per speed-limit row, and one more for each of the two slowdowns: each starts where
  // a row starts and cuts that row's stretch in two.
  EXPECT_EQ(count(speed, 'h'), 102u);
}

}  // namespace
}  // namespace tracciato
