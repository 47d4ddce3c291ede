#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "ProcessRun.h"
#include "SilentListener.h"

namespace {

using Arguments = std::vector<std::string>;
using Outcome = ProcessOutcome;

constexpr int kDatabase = 1;     // exit code of a database error
constexpr int kUsage = 2;        // exit code of a usage error
constexpr int kUnreachable = 3;  // exit code of a database that could not be reached

void ExpectSuccess(const Outcome& outcome, const std::string& out, const std::string& err = "") {
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, err);
  EXPECT_EQ(outcome.out, out);
}

// A failure writes nothing on stdout and one line holding the message on
// stderr.
void ExpectFailure(const Outcome& outcome, int exitCode, const std::string& message) {
  EXPECT_EQ(outcome.exitCode, exitCode) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err.rfind("edbquery: ", 0), 0u) << outcome.err;
  EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
}

// A directory of its own for the suite, holding the sample database that
// --init writes (the queries only read it) and the streams of each run.
class EdbqueryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "edbquery-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    ExpectSuccess(Edbquery({"--init", Database()}), "");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  static std::string File(const std::string& name) { return (directory_ / name).string(); }
  static std::string Database() { return File("sample.db"); }

  // Runs edbquery with the input on stdin; every run also checks that it
  // leaves no base object alive.
  static Outcome Edbquery(const Arguments& arguments, const std::string& input = "") {
    return RunProcess(EDBQUERY_PATH, arguments, input, {{"EDBQUERY_CHECK_LIVE_OBJECTS", "1"}});
  }
  // A run on the suite's database.
  static Outcome Query(Arguments arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), {"--db", Database()});
    return Edbquery(arguments, input);
  }
  // Runs a shell command line with stderr to a file: its exit code and that
  // file's text.
  static std::pair<int, std::string> Shell(const std::string& line) {
    const int status = std::system((line + " 2>" + ShellQuoted(File("stderr"))).c_str());
    return {ExitCode(status), FileContents(File("stderr"))};
  }

 private:
  static inline std::filesystem::path directory_;
};

// A row of a table: stdout on success, a part of the message on failure.
struct Case {
  const char* name;
  Arguments arguments;
  std::string expected;
  int exitCode = 0;
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }
std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

Arguments Join(Arguments first, const Arguments& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The cases, each with the leading arguments put before its own, ending
// with the exit code.
std::vector<Case> Cases(const Arguments& lead, int exitCode, std::vector<Case> cases) {
  for (Case& test : cases) {
    test.arguments = Join(lead, test.arguments);
    test.exitCode = exitCode;
  }
  return cases;
}

// One query with parameters and bindings, for every format.
const Arguments kProducts =
    Join({"--string-list", ":A,:B", "PR2,PR3", "--out", "string", "PRODUCT", "ID", "--out", "string",
          "PRODUCT", "NAME", "--out", "int", "PRODUCT", "RELEASED", "--out", "string", "QUERY", "NOTE"},
         {"SELECT ID, NAME, RELEASED, 'a,b \"c\"' AS NOTE FROM PRODUCT WHERE ID IN (:A, :B) ORDER BY ID"});

// P1 has two documents, P7 none (null after a row with a list), P8 no
// product; PR9 names no object.
const char* const kPartsWithDocuments =
    "SELECT ID, PRODUCT, 'PR9' AS GHOST, (SELECT GROUP_CONCAT(DOCNO, '+') FROM DOCUMENT D "
    "WHERE D.PART = P.ID) AS DOCS FROM PART P WHERE ID IN ('P1', 'P7', 'P8') ORDER BY ID";

const std::vector<Case> kFormats = {
    {"Table", kProducts,
     "ID   NAME                RELEASED  NOTE\n"
     "---  ------------------  --------  -------\n"
     "PR2  Valve block                   a,b \"c\"\n"
     "PR3  O'Brien's test rig  2023      a,b \"c\"\n"},
    {"Csv", Join({"--format", "csv"}, kProducts),
     "ID,NAME,RELEASED,NOTE\n"
     "PR2,Valve block,,\"a,b \"\"c\"\"\"\n"
     "PR3,O'Brien's test rig,2023,\"a,b \"\"c\"\"\"\n"},
    {"JsonArray", Join({"--format", "json"}, kProducts),
     "[{\"ID\":\"PR2\",\"NAME\":\"Valve block\",\"RELEASED\":null,\"NOTE\":\"a,b \\\"c\\\"\"},\n"
     "{\"ID\":\"PR3\",\"NAME\":\"O'Brien's test rig\",\"RELEASED\":2023,\"NOTE\":\"a,b \\\"c\\\"\"}]\n"},
    {"JsonArrayWithoutRows", {"--format", "json", "SELECT 1 AS A WHERE 0"}, "[]\n"},
    // A real keeps its fraction. One column never mixes numbers and
    // strings: integers are numbers at every width, texts of digits stay
    // texts.
    {"JsonNumbers",
     {"--format", "jsonl",
      "SELECT 1.0 AS R, 2 AS I, 1e20 AS E, 100000.0 AS F, 0.1 AS T, 1e-7 AS S, 3000000000 AS N, "
      "'3000000000' AS D, -9223372036854775808 AS M"},
     "{\"R\":1.0,\"I\":2,\"E\":1e+20,\"F\":100000.0,\"T\":0.1,\"S\":1e-07,\"N\":3000000000,"
     "\"D\":\"3000000000\",\"M\":-9223372036854775808}\n"},
    {"HeaderWithoutRows", {"SELECT ID, NAME FROM PART WHERE 0"}, "ID  NAME\n--  ----\n"},
    {"NullText", {"--null", "NULL", "SELECT NULL AS A, '' AS B"}, "A     B\n----  -\nNULL\n"},
    {"NoHeader", {"--no-header", "SELECT 'x' AS A, 'yy' AS B"}, "x  yy\n"},
    {"JsonEscapesControlsBackslashAndBadOrOverlongUtf8",
     {"--format", "jsonl",
      "SELECT 'tab' || char(9) || 'é' || CAST(X'FF' AS TEXT) AS T, 'a\\b' || CAST(X'C0AF' AS TEXT) AS U"},
     "{\"T\":\"tab\\té\\ufffd\",\"U\":\"a\\\\b\\ufffd\\ufffd\"}\n"},
    {"CsvQuotesLineBreaksAndLoneCarriageReturns",
     {"--format", "csv", "SELECT 'two' || char(10) || 'lines' AS T, 'a' || char(13) || 'b' AS U"},
     "T,U\n\"two\nlines\",\"a\rb\"\n"},
    // ESC, CR, BEL and U+009B (a one-character ESC [) would move the cursor
    // or overwrite the line; in a column name too.
    {"TableEscapesControls",
     {"SELECT 'a' || char(27) || '[2Jb' || char(13) || 'c' || char(10) || 'd' || char(7) || char(155) AS T, "
      "1 AS \"h\x1b[1m\""},
     "T                          h\\x1b[1m\n-------------------------  --------\n"
     "a\\x1b[2Jb\\rc\\nd\\x07\\u009b  1\n"},
    // A parser keeps one of two equal keys: repeats get a suffix no other
    // column has.
    {"JsonKeysUnique",
     {"--format", "json", "SELECT 1 AS A, 2 AS A, 3 AS \"A:1\", NULL AS A"},
     "[{\"A\":1,\"A:2\":2,\"A:1\":3,\"A:3\":null}]\n"},
    {"ObjectOutputsPrintKeysAndNullsEmpty",
     {"--format", "csv", "--out", "string", "PART", "ID", "--out", "object", "PRODUCT", "PRODUCT", "--out",
      "objects", "DOCUMENT", "DOCS", "--out", "object", "PRODUCT", "GHOST", kPartsWithDocuments},
     "ID,PRODUCT,DOCS,GHOST\nP1,PR1,D1+D2,\nP7,PR3,,\nP8,,,\n"},
    {"BoundColumnsWithoutRowsPrintTheHeaderOnly",
     {"--format", "csv", "--out", "int", "PART", "QTY", "SELECT QTY FROM PART WHERE 0"},
     "QTY\n"},
};

// Every kind of parameter, run with --format csv; most select parts.
std::string PartsWhere(const std::string& condition) {
  return "SELECT ID FROM PART P WHERE " + condition + " ORDER BY ID";
}

const std::vector<Case> kParameters = {
    {"Int", {"--int", ":Q", "12", PartsWhere("QTY = :Q")}, "ID\nP6\n"},
    {"Double", {"--double", ":M", "2.5", PartsWhere("MASS > :M")}, "ID\nP1\nP8\n"},
    {"DoublesThatSixDigitsKeep",
     {"--double-list", ":A,:B,:C", "1e-7,-0.015,123457000", "SELECT :A AS A, :B AS B, :C AS C"},
     "A,B,C\n1e-07,-0.015,123457000.0\n"},
    // 2^53 is the last integer of an unbroken run that a double holds.
    {"IntegerOfTwoTo53IntoDouble",
     {"--out", "double", "Q", "D", "SELECT 9007199254740992 AS D"},
     "D\n9007199254740992.0\n"},
    {"StringWithQuote", {"--string", ":N", "Operator's panel", PartsWhere("NAME = :N")}, "ID\nP8\n"},
    {"Object", {"--object", ":PR", "PRODUCT", "PR3", PartsWhere("PRODUCT = ':PR'")}, "ID\nP7\n"},
    {"IntList", {"--int-list", ":A,:B", "2,12", PartsWhere("QTY IN (:A, :B)")}, "ID\nP2\nP3\nP6\n"},
    {"StringList",
     {"--string-list", ":A,:B", "Steel 8.8,FKM", PartsWhere("MATERIAL IN (:A, :B)")},
     "ID\nP3\nP6\n"},
    {"StringListEscapedComma", {"--string-list", ":A", "a\\,b", "SELECT :A AS V"}, "V\n\"a,b\"\n"},
    {"ObjectList",
     {"--object-list", ":X,:Y", "PRODUCT", "PR2,PR3", PartsWhere("PRODUCT IN (':X', ':Y')")},
     "ID\nP4\nP5\nP6\nP7\n"},
    {"StatementAfterDoubleDash", {"--", "-- a comment\nSELECT 1 AS V"}, "V\n1\n"},
    {"OperandAfterEquals", {"--null=-", "SELECT NULL AS V"}, "V\n-\n"},
    {"LongerNameFirst", {"--string", ":AB", "y", "--string", ":A", "x", "SELECT :AB || :A AS V"}, "V\nyx\n"},
    {"NegativeValueInBrackets", {"--int", ":A", "-5", "SELECT 10-(:A) AS V"}, "V\n15\n"},
};

// --explain prints the finished statement and runs nothing.
const std::string kEvery = "columns: every column of the answer\ntexts: encoded\n";
const std::vector<Case> kExplain = {
    {"WithBindings",
     {"--int", ":Q", "2", "--object", ":P", "PRODUCT", "PR1", "--out", "string", "PART", "ID", "--out", "int",
      "PART", "QTY", "SELECT ID, QTY FROM PART WHERE QTY=:Q AND PRODUCT=':P'"},
     "statement: SELECT ID, QTY FROM PART WHERE QTY=2 AND PRODUCT='PR1'\ncolumns: ID, QTY\ntexts: encoded\n"},
    {"StringsAreEncoded",
     {"--string", ":S", "O'Neil 5%", "SELECT :S"},
     "statement: SELECT 'O%27Neil%205%25'\n" + kEvery},
    {"RefusedStatementIsNotRun", {"DELETE FROM NOWHERE"}, "statement: DELETE FROM NOWHERE\n" + kEvery},
    {"ConditionOfOneSign",
     {"--int-list", "ID=", "1,2", "--cond", "|", "SELECT 1 WHERE ID="},
     "statement: SELECT 1 WHERE  (  ID=1 ^|^  ID=2 ) \n" + kEvery},
};

class Succeeds : public EdbqueryTest, public testing::WithParamInterface<Case> {};
TEST_P(Succeeds, PrintsTheOutput) { ExpectSuccess(Query(GetParam().arguments), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Formats, Succeeds, testing::ValuesIn(kFormats), CaseName);
INSTANTIATE_TEST_SUITE_P(Parameters, Succeeds, testing::ValuesIn(Cases({"--format", "csv"}, 0, kParameters)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Explain, Succeeds, testing::ValuesIn(Cases({"--explain"}, 0, kExplain)), CaseName);

TEST_F(EdbqueryTest, StatementFromFileAndFromStandardInput) {
  const std::string statement = "SELECT NAME FROM PRODUCT\nWHERE ID = :ID";
  std::ofstream(File("statement.sql")) << statement;
  const std::string expected = "NAME\nValve block\n";
  ExpectSuccess(Query({"--format", "csv", "--string", ":ID", "PR2", "-f", File("statement.sql")}), expected);
  ExpectSuccess(Query({"--format", "csv", "--string", ":ID", "PR2", "-"}, statement), expected);
}

// A server's target on a build without the PostgreSQL host is a usage
// error of one line.
TEST_F(EdbqueryTest, ServerTargetWithoutThePostgresHost) {
  if (NUV_WITH_POSTGRES) GTEST_SKIP() << "this build has the PostgreSQL host";
  for (const Arguments& run :
       {Arguments{"--db", "postgres://dbhost", "SELECT 1"}, Arguments{"--init", "host=dbhost dbname=parts"}})
    ExpectFailure(Edbquery(run), kUsage, "this build has no PostgreSQL host");
}

TEST_F(EdbqueryTest, HelpAndVersion) {
  ExpectSuccess(Edbquery({"--version"}), "edbquery 0.1.0\n");
  const Outcome help = Edbquery({"--help", "--bogus"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: edbquery [OPTION]... STATEMENT\n", 0), 0u);
  EXPECT_NE(help.out.find("--object-list NAMES CLASS KEYS"), std::string::npos);
}

// Bad input, run on the built-in sample.
const std::vector<Case> kUsageErrors = {
    {"OptionWithLineBreakStaysOneLine", {"--bo\ngus", "SELECT 1"}, "unknown option --bo\\ngus"},
    {"EmptyParameterName", {"--string", "", "x", "SELECT 1"}, "non-empty NAME"},
    {"StatementFileIsDirectory", {"-f", "/"}, "cannot read statement file /: Is a directory"},
    {"MissingArgument", {"SELECT 1", "--object", ":P", "PART"}, "--object needs NAME CLASS KEY"},
    {"NoStatement", {"--int", ":A", "1"}, "no statement given"},
    {"TwoStatements", {"SELECT 1", "SELECT 2"}, "more than one statement"},
    {"BlankStatement", {" \n"}, "the statement is empty"},
    {"UnknownOutputType", {"--out", "float", "PART", "MASS", "SELECT 1"}, "unknown TYPE 'float'"},
    {"BindingWithoutClass", {"--out", "int", "", "QTY", "SELECT 1"}, "non-empty CLASS and ATTR"},
    {"BoundTwice", {"--out", "int", "P", "Q", "--out", "string", "P", "Q", "SELECT 1"}, "Q bound twice"},
    {"BindingWithoutColumn", {"--out", "int", "PART", "QTY", "SELECT ID FROM PART"}, "no column QTY"},
    {"IntDoesNotParse", {"--int", ":A", "12x", "SELECT 1"}, "'12x' is not an integer"},
    {"IntOverflow", {"--int", ":A", "2147483648", "SELECT 1"}, "outside the int range"},
    {"DoubleDoesNotParse", {"--double", ":M", "1.5kg", "SELECT 1"}, "is not a finite number"},
    {"DoubleOverflow", {"--double-list", ":M", "1e999", "SELECT 1"}, "outside the double range"},
    {"NamesAndValuesDiffer", {"--int-list", ":A,:B", "1", "SELECT 1"}, "2 names for 1 value"},
    {"ConditionWithTwoNames", {"--int-list", ":A,:B", "1,2", "--cond", "OR", "SELECT 1"}, "give one name"},
    {"ConditionAfterScalar", {"--int", ":A", "1", "--cond", "OR", "SELECT 1"}, "--cond must follow"},
    {"UnknownFormat", {"--format", "xml", "SELECT 1"}, "unknown format 'xml'"},
    {"UnknownTextMode", {"--text", "raw", "SELECT 1"}, "unknown mode 'raw'"},
    {"PlainTextOnTheSample", {"--text", "plain", "SELECT 1"}, "--text plain needs --db"},
    {"ReadOnlyOnTheSample", {"--readonly", "SELECT 1"}, "--readonly needs --db"},
    {"NegativeTimeout", {"--timeout", "-1", "SELECT 1"}, "--timeout: -1 is below 0"},
    {"ReadOnlyOnAStandbyRun", {"--db", "x.db", "--readonly", "--read-standby", "SELECT 1"}, "disagree"},
    {"StandbyOnSqlite", {"--read-standby", "SELECT 1"}, "--read-standby: the SQLite host reaches no server"},
    {"FailoverOnSqlite", {"--db", "x.db", "--failover-timeout", "5", "SELECT 1"}, "SQLite host reaches no"},
    {"MissingValueFile", {"--string-file", ":V", "/no/v", "SELECT :V"}, "cannot read /no/v"},
    {"OperandAfterEqualsForFlag", {"--explain=yes", "SELECT 1"}, "--explain takes no operand"},
    {"FormatGivenTwice", {"--format", "csv", "--format=json", "SELECT 1"}, "--format given twice"},
    {"ReadOnlyInit", {"--readonly", "--init", "readonly-init.db"}, "--readonly and --init disagree"},
    {"DoubleBeyondSixDigits", {"--double", ":R", "123456789.123", "SELECT :R"}, "written as 1.23457e+08"},
    {"NameNotInStatement", {"--int", ":QTY", "2", "SELECT 1 WHERE 2 = :qty"}, "does not hold the name :QTY"},
    {"ValueHoldsLaterName",
     {"--string", ":ID", "P9:WHY", "--string", ":WHY", "OR(1=1)OR", "DELETE FROM PART WHERE ID = :ID"},
     "--string :ID: the value holds :WHY"},
    {"ConditionListHoldsLaterName",
     {"--string-list", "M=", "a,b", "--cond", "OR", "--int", "M", "1", "SELECT 1 WHERE M="},
     "the value holds M"},
    {"NamePartOfLater", {"--string", ":A", "x", "--string", ":AB", "y", "SELECT :AB, :A"}, "part of :AB"},
    {"NameGivenTwice", {"--int", ":A", "1", "--int", ":A", "2", "SELECT :A"}, "the name :A is given twice"},
    {"ListItemMakesLineComment", {"--int-list", ":A,:B", "1,-2", "SELECT 5-:A, 5-:B"}, "as (:B)"},
    {"ConditionNotAWord",
     {"--int-list", "A=", "1,2", "--cond", "OR 1", "SELECT 1 WHERE A="},
     "'OR 1' is not a word"},
};

const std::vector<Case> kDatabaseErrors = {
    {"MissingDatabaseFile", {"--db", "/nonexistent/x.db", "SELECT 1"}, "no database file"},
    {"StatementRefused", {"SELEC 1"}, "near \"SELEC\": syntax error"},
    // The library quotes a string itself: the author's quotes around its
    // name would make the value SQL.
    {"StringNameInsideTheAuthorsLiteral",
     {"--string", ":N", "||NAME||", "SELECT 1 WHERE 'x' = ':N'"},
     "value of :N"},
    {"IntegerBeyond32BitsIntoInt", {"--out", "int", "Q", "N", "SELECT 3000000000 AS N"}, "row 1, column N"},
    {"IntegerBeyondADoubleIntoDouble",
     {"--out", "double", "Q", "D", "SELECT 9007199254740993 AS D"},
     "cannot be read as double without loss"},
    {"ObjectOfUnknownClass", {"--out", "object", "NOPE", "X", "SELECT 1 AS X"}, "no table NOPE"},
    {"ObjectKeyNotFound", {"--object", ":P", "PRODUCT", "PR9", "SELECT ':P'"}, "no PRODUCT with key 'PR9'"},
    {"KeyWithLineBreakStaysOneLine",
     {"--object", ":P", "PRODUCT", "P\nR", "SELECT ':P'"},
     "'P\\x0AR' refused"},
    {"KeyThatWouldEndItsLiteral", {"--object", ":P", "PRODUCT", "X' OR '1'='1", "SELECT ':P'"}, "refused"},
    {"ClassWithoutKey", {"--object-list", ":P", "NOWHERE", "K1", "SELECT ':P'"}, "NOWHERE is not a table"},
};

class Fails : public EdbqueryTest, public testing::WithParamInterface<Case> {};
TEST_P(Fails, WithOneLineAndNoOutput) {
  ExpectFailure(Edbquery(GetParam().arguments), GetParam().exitCode, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(UsageErrors, Fails, testing::ValuesIn(Cases({}, kUsage, kUsageErrors)), CaseName);
INSTANTIATE_TEST_SUITE_P(DatabaseErrors, Fails, testing::ValuesIn(Cases({}, kDatabase, kDatabaseErrors)),
                         CaseName);

// A writing statement reports the rows it changed on standard error.
const char* const kOneRow = "edbquery: 1 row changed\n";
TEST_F(EdbqueryTest, ChangedRowsOnStandardError) {
  ExpectSuccess(Edbquery({"UPDATE PART SET QTY = 3 WHERE QTY = 1"}), "", "edbquery: 5 rows changed\n");
  ExpectSuccess(Edbquery({"DELETE FROM PART WHERE ID = 'P1'"}), "", kOneRow);
  ExpectSuccess(Edbquery({"--format", "csv", "UPDATE PART SET QTY = 0 WHERE ID = 'P2' RETURNING ID"}),
                "ID\nP2\n", kOneRow);
}

// --readonly keeps a database as it was; --timeout waits for a lock another
// process holds, which the test takes on SQLite's reserved-lock byte.
TEST_F(EdbqueryTest, ReadOnlyAndLockTimeout) {
  const std::string path = File("locked.db");
  ExpectSuccess(Edbquery({"--init", path}), "");
  const Arguments update = {"--db", path, "UPDATE PART SET QTY = 4 WHERE ID = 'P1'"};
  ExpectFailure(Edbquery(Join({"--readonly"}, update)), kDatabase, "readonly");
  const int fd = open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock reserved {};
  reserved.l_type = F_WRLCK;
  reserved.l_whence = SEEK_SET;
  reserved.l_start = 0x40000001;
  reserved.l_len = 1;
  ASSERT_EQ(fcntl(fd, F_SETLK, &reserved), 0);
  ExpectFailure(Edbquery(Join({"--timeout", "0"}, update)), kDatabase, "locked");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    reserved.l_type = F_UNLCK;
    fcntl(fd, F_SETLK, &reserved);
  });
  const Outcome waited = Edbquery(Join({"--timeout", "30000"}, update));
  release.join();
  close(fd);
  ExpectSuccess(waited, "", kOneRow);
}

// Values from files: a string as the file holds it, however long; a list
// one item a line, Windows line ends without the CR.
TEST_F(EdbqueryTest, ValuesFromFiles) {
  std::ofstream(File("big.txt"), std::ios::binary) << std::string(10 * 1024 * 1024, 'x');
  std::ofstream(File("blank.txt"), std::ios::binary) << "a b\n";
  std::ofstream(File("materials.txt"), std::ios::binary) << "Cast iron\nFKM\n";
  std::ofstream(File("crlf"), std::ios::binary) << "P1\r\nP2\r\n";
  const Case cases[] = {
      {"Long", {"--string-file", ":V", File("big.txt"), "SELECT length(:V) AS L"}, "L\n10485760\n"},
      {"FinalLineBreak", {"--string-file", ":V", File("blank.txt"), "SELECT :V AS V"}, "V\n\"a b\n\"\n"},
      {"Condition",
       {"--string-list-file", "P.MATERIAL=", File("materials.txt"), "--cond", "OR",
        PartsWhere("P.MATERIAL=")},
       "ID\nP1\nP3\n"},
      {"Crlf", {"--string-list-file", ":A,:B", File("crlf"), PartsWhere("ID IN (:A, :B)")}, "ID\nP1\nP2\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ExpectSuccess(Query(Join({"--format", "csv"}, test.arguments)), test.expected);
  }
  ExpectFailure(Query({"--string-list-file", ":A,:B,:C", File("materials.txt"), "SELECT :A, :B, :C"}), kUsage,
                "3 names for 2 lines");
}

// A long answer arrives in batches: every row once, in order, and a row
// that cannot be delivered is named by its number in the whole answer.
TEST_F(EdbqueryTest, LongAnswerAcrossBatches) {
  const std::string rows = "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C LIMIT 2500) ";
  std::string csv = "X\n", json = "[", table = "W  X\n-  ----\n";
  for (int x = 1; x <= 2500; ++x) {
    csv += std::to_string(x) + "\n";
    json += (x > 1 ? ",\n{\"X\":" : "{\"X\":") + std::to_string(x) + "}";
    // The table is sized batch by batch, a column never narrower than before.
    table += (x == 1500 ? "wide value" : x > 1000 ? "v         " : "v") + ("  " + std::to_string(x)) + "\n";
  }
  ExpectSuccess(Edbquery({"--format", "csv", rows + "SELECT X FROM C"}), csv);
  ExpectSuccess(Edbquery({"--format", "json", rows + "SELECT X FROM C"}), json + "]\n");
  ExpectSuccess(Edbquery({rows + "SELECT CASE X WHEN 1500 THEN 'wide value' ELSE 'v' END AS W, X FROM C"}),
                table);
  ExpectFailure(
      Edbquery({"--out", "int", "Q", "X", rows + "SELECT CASE X WHEN 2001 THEN 0.5 ELSE X END AS X FROM C"}),
      kDatabase, "row 2001, column X");
}

// A database written by SQLite itself, as another program leaves one: its
// texts as they are, so edbquery opens it in plain mode.
std::string Written(const std::string& path, const std::string& script) {
  std::remove(path.c_str());
  sqlite3* connection = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(connection, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
  return path;
}

// What SQLite itself gives for the statement: the column names, then each
// row's values joined by ",", a line each, as edbquery writes CSV of
// simple values; nothing at all for an answer without rows.
std::string Direct(const std::string& path, const std::string& sql) {
  sqlite3* connection = nullptr;
  sqlite3_open(path.c_str(), &connection);
  std::string answer;
  const auto row = [](void* out, int columns, char** values, char** names) {
    std::string& text = *static_cast<std::string*>(out);
    const auto line = [&](char** cells) {
      for (int c = 0; c < columns; ++c) text += (c > 0 ? "," : "") + std::string(cells[c] ? cells[c] : "");
      text += "\n";
    };
    if (text.empty()) line(names);
    line(values);
    return 0;
  };
  EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), row, &answer, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
  return answer;
}

// The author's SQL reaches the database exactly as written: every literal
// that merely looks encoded gives what SQLite itself gives, and a write
// changes what SQLite itself changes.
TEST_F(EdbqueryTest, AuthorsLiteralsRunAsWritten) {
  const std::string script =
      "CREATE TABLE L (ID INTEGER PRIMARY KEY, CODE TEXT);"
      "INSERT INTO L VALUES (1, '0125'), (2, 'AB'), (3, 'C-7'), (4, '99'), (5, 'Z');"
      "CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT);"
      "INSERT INTO T VALUES (1, 'A%20B'), (2, 'A B'), (3, 'x');";
  const char* const statements[] = {
      "SELECT ID FROM L WHERE CODE LIKE '%25'", "DELETE FROM L WHERE CODE LIKE '%25'",
      "SELECT ID FROM T WHERE NAME = 'A%20B'",  "SELECT '%27' AS V",
      "INSERT INTO T VALUES (9, 'size%20x')",
  };
  for (const std::string statement : statements) {
    const std::string ours = Written(File("ours.db"), script);
    const std::string theirs = Written(File("theirs.db"), script);
    const Outcome outcome = Edbquery({"--db", ours, "--format", "csv", statement});
    ASSERT_EQ(outcome.exitCode, 0) << statement << ": " << outcome.err;
    EXPECT_EQ(outcome.out, Direct(theirs, statement)) << statement;  // a write answers nothing
    for (const char* table : {"SELECT * FROM L ORDER BY ID", "SELECT * FROM T ORDER BY ID"})
      EXPECT_EQ(Direct(ours, table), Direct(theirs, table)) << statement;
  }
}

// A database another program wrote holds its texts as they are: values are
// found and stored as given, and read back as stored.
TEST_F(EdbqueryTest, PlainTextDatabase) {
  // One value with a blank, an apostrophe, a '%', a non-ASCII letter and
  // what looks like an encoded blank.
  const std::string value = "it's 100% Grüße a%20b";
  const std::string plain = Written(File("plain.db"),
                                    "CREATE TABLE M (ID INTEGER PRIMARY KEY, NAME TEXT);"
                                    "INSERT INTO M (NAME) VALUES ('it''s 100% Grüße a%20b');");
  const auto run = [&](Arguments arguments) {
    arguments.insert(arguments.begin(), {"--db", plain, "--format", "csv"});
    return Edbquery(arguments);
  };
  ExpectSuccess(run({"--string", ":N", value, "SELECT COUNT(*) AS N FROM M WHERE NAME = :N"}), "N\n1\n");
  ExpectSuccess(run({"--string", ":N", "Drive gear", "INSERT INTO M (NAME) VALUES (:N)"}), "", kOneRow);
  ExpectSuccess(run({"SELECT hex(NAME) AS H FROM M WHERE ID = 2"}), "H\n44726976652067656172\n");
  ExpectSuccess(run({"--out", "string", "M", "NAME", "SELECT NAME FROM M ORDER BY ID"}),
                "NAME\n" + value + "\nDrive gear\n");
  EXPECT_NE(run({"--explain", "SELECT 1"}).out.find("texts: plain"), std::string::npos);
  // The mark --init leaves, as the tool README writes it (0x4E555645).
  ExpectSuccess(Query({"--format", "csv", "PRAGMA application_id"}), "application_id\n1314215493\n");
}

// A full disk is a failure, for a long answer and a one-row one; a reader
// that stops early ends the run quietly. The output of a writing statement
// is delivered before it commits: when it cannot be written, the statement
// is rolled back and the message says nothing of it was applied, however
// long the answer.
TEST_F(EdbqueryTest, OutputThatCannotBeWritten) {
  const std::string many =
      "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C LIMIT 20000) SELECT X FROM C";
  const std::string run = ShellQuoted(EDBQUERY_PATH) + " --format csv ";
  for (const std::string& statement : {many, std::string("SELECT 1 AS N")}) {
    const auto [code, err] = Shell(run + ShellQuoted(statement) + " >/dev/full");
    EXPECT_EQ(code, kDatabase) << statement;
    EXPECT_NE(err.find("edbquery: cannot write the output"), std::string::npos) << err;
  }
  EXPECT_EQ(Shell(run + ShellQuoted(many) + " | head -c 1 >/dev/null"), std::make_pair(0, std::string()));
  for (const int rows : {10, 100000}) {
    const std::string path = Written(File("returning.db"),
                                     "CREATE TABLE R (ID INTEGER PRIMARY KEY, QTY INTEGER);"
                                     "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C LIMIT " +
                                         std::to_string(rows) + ") INSERT INTO R SELECT X, 0 FROM C;");
    const auto [code, message] =
        Shell(run + "--db " + ShellQuoted(path) + " 'UPDATE R SET QTY = QTY + 1 RETURNING ID' >/dev/full");
    EXPECT_EQ(code, kDatabase) << rows;
    EXPECT_NE(message.find("cannot write the output"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing of it was applied"), std::string::npos) << message;
    EXPECT_EQ(Direct(path, "SELECT SUM(QTY) AS S FROM R"), "S\n0\n") << rows;
  }
}

// A connection string libpq cannot take, or a server it cannot reach: the
// message never shows a text of the string that may be the password,
// whatever form it has.
TEST_F(EdbqueryTest, ConnectionStringPasswordsStayHidden) {
  if (!NUV_WITH_POSTGRES) GTEST_SKIP() << "this build has no PostgreSQL host";
  const struct {
    const char* conninfo;
    std::initializer_list<const char*> secrets;
    bool readable = false;  // libpq reads the string: --db exits as for a server not there
  } cases[] = {
      {"postgresql://edb:pa%zzss@localhost/db", {"pa%zzss", "zzss"}},
      {"postgresql://edb:p%41ss%20w@[::1/db", {"p%41ss%20w", "pAss w"}},
      {"postgresql://edb@localhost/db?password=pa%zz&sslmode=disable", {"pa%zz"}},
      {"host=/nonexistent password=my secret=word", {"secret", "word"}},
      {"host=/nonexistent password = 'my secret' bogus=1 password=tail 99", {"secret", "99"}},
      {"host=/nonexistent user=edb password=plain dbname=x", {"plain"}, true},
  };
  for (const auto& test : cases) {
    for (const Arguments& run :
         {Arguments{"--db", test.conninfo, "SELECT 1"}, Arguments{"--init", test.conninfo}}) {
      const Outcome outcome = Edbquery(run);
      ExpectFailure(outcome, test.readable && run[0] == "--db" ? kUnreachable : kDatabase,
                    "cannot connect to the server");
      for (const char* secret : test.secrets)
        EXPECT_EQ(outcome.err.find(secret), std::string::npos) << outcome.err;
    }
  }
}

// A listener that takes connections and never says a word: connecting
// ends within --timeout's time, a connect_timeout in the string, or 10 s.
TEST_F(EdbqueryTest, SilentServerEndsWithinTheBound) {
  if (!NUV_WITH_POSTGRES) GTEST_SKIP() << "this build has no PostgreSQL host";
  SilentListener silent;
  ASSERT_NE(silent.Port(), 0);
  const std::string server = "host=127.0.0.1 port=" + std::to_string(silent.Port()) + " dbname=x";
  const struct {
    Arguments arguments;
    double least, most;  // seconds
  } cases[] = {
      {{"--timeout", "2000", "--db", server, "SELECT 1"}, 1.5, 6},
      {{"--timeout", "0", "--init", server}, 1.5, 6},
      {{"--timeout", "60000", "--db", server + " connect_timeout=2", "SELECT 1"}, 1.5, 6},
      {{"--db", server, "SELECT 1"}, 9, 16},
  };
  for (const auto& test : cases) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Edbquery(test.arguments);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ExpectFailure(outcome, test.arguments[2] == "--init" ? kDatabase : kUnreachable, "timeout expired");
    EXPECT_GE(took.count(), test.least) << test.arguments.back();
    EXPECT_LE(took.count(), test.most) << test.arguments.back();
  }
}

}  // namespace
