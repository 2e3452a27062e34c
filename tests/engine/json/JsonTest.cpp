#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestWorld.h"

using engine::Json;

namespace {

struct IntCase {
  const char* text;
  int def;
  int expected;
};

class JsonIntRead : public ::testing::TestWithParam<IntCase> {};

TEST_P(JsonIntRead, ReadsWholeNumbersWithDefaults) {
  const IntCase& c = GetParam();
  Json doc = Json::Parse(std::string("{\"v\":") + c.text + "}");
  EXPECT_EQ(doc["v"].Int(c.def), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonIntRead,
                         ::testing::Values(IntCase{"42", -1, 42}, IntCase{"-7", -1, -7},
                                           IntCase{"3.9", -1, 3},  // truncated toward zero
                                           IntCase{"-3.9", -1, -3}, IntCase{"1e3", -1, 1000},
                                           IntCase{"2147483647", -1, 2147483647},
                                           IntCase{"2147483648", -1, -1},  // out of range
                                           IntCase{"-2147483649", -1, -1},
                                           IntCase{"18446744073709551615", -1, -1},
                                           IntCase{"1e300", -1, -1}, IntCase{"\"12\"", -1, -1},
                                           IntCase{"true", -1, -1}, IntCase{"null", 5, 5},
                                           IntCase{"[1]", 5, 5}));

TEST(Json, DecimalReadAcceptsIntegers) {
  Json doc = Json::Parse(R"({"i":2,"f":1.25,"s":"1.5","big":18446744073709551615})");
  EXPECT_DOUBLE_EQ(doc["i"].Double(), 2.0);
  EXPECT_FLOAT_EQ(doc["i"].Float(), 2.0f);
  EXPECT_DOUBLE_EQ(doc["f"].Double(), 1.25);
  EXPECT_DOUBLE_EQ(doc["s"].Double(-1), -1.0);
  EXPECT_DOUBLE_EQ(doc["big"].Double(), 18446744073709551615.0);
  EXPECT_EQ(doc["big"].Int64(-1), -1);
}

TEST(Json, MissingAndWrongKindGiveDocumentedDefaults) {
  Json doc = Json::Parse(R"({"n":1,"s":"x","b":true,"o":{"k":"v"}})");
  EXPECT_EQ(doc["nope"].Int(), 0);
  EXPECT_EQ(doc["nope"].Double(), 0.0);
  EXPECT_FALSE(doc["nope"].Bool());
  EXPECT_EQ(doc["nope"].String(), "");
  EXPECT_TRUE(doc["nope"].IsNull());
  EXPECT_EQ(doc["n"].String("d"), "d");
  EXPECT_FALSE(doc["n"].Bool());
  EXPECT_TRUE(doc["b"].Bool());
  EXPECT_EQ(doc["s"].String(), "x");
  // Chained access through missing or scalar nodes stays safe.
  EXPECT_EQ(doc["nope"]["deeper"][3]["k"].String("z"), "z");
  EXPECT_EQ(doc["s"]["k"].String("z"), "z");
  EXPECT_EQ(doc["o"]["k"].String(), "v");
  EXPECT_EQ(doc["o"][0].Int(9), 9);
  EXPECT_TRUE(doc.Has("o"));
  EXPECT_FALSE(doc.Has("k"));
  EXPECT_FALSE(doc["s"].Has("k"));
}

TEST(Json, ExplicitNullIsPresentButNull) {
  Json doc = Json::Parse(R"({"a":null})");
  EXPECT_TRUE(doc.Has("a"));
  EXPECT_TRUE(doc["a"].IsNull());
}

TEST(Json, ArrayIndexingAndIteration) {
  Json doc = Json::Parse(R"([10,"x",{"k":1},[2,3]])");
  ASSERT_TRUE(doc.IsArray());
  EXPECT_EQ(doc.Size(), 4u);
  EXPECT_EQ(doc[0].Int(), 10);
  EXPECT_EQ(doc[1].String(), "x");
  EXPECT_EQ(doc[2]["k"].Int(), 1);
  EXPECT_EQ(doc[3][1].Int(), 3);
  EXPECT_TRUE(doc[4].IsNull());
  EXPECT_TRUE(doc[-1].IsNull());
  std::vector<std::string> dumped;
  for (auto item : doc.Items()) dumped.push_back(item.Dump());
  EXPECT_EQ(dumped, (std::vector<std::string>{"10", "\"x\"", "{\"k\":1}", "[2,3]"}));
  // Items/Members over the wrong kind are empty.
  EXPECT_TRUE(doc[0].Items().empty());
  EXPECT_TRUE(doc.Members().empty());
  EXPECT_TRUE(doc[9].Items().empty());
}

TEST(Json, MembersKeepDocumentOrder) {
  Json doc = Json::Parse(R"({"z":1,"a":2,"m":3})");
  std::string keys;
  int sum = 0;
  for (auto [k, v] : doc.Members()) {
    keys += std::string(k);
    sum += v.Int();
  }
  EXPECT_EQ(keys, "zam");
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(doc.Dump(), R"({"z":1,"a":2,"m":3})");
}

struct BadText {
  const char* name;
  const char* text;
};

class JsonParseError : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonParseError, GivesNullAndLogsWithoutThrowing) {
  vktest::LogCapture log;
  std::string error;
  Json doc;
  EXPECT_NO_THROW(doc = Json::Parse(GetParam().text, &error));
  EXPECT_TRUE(doc.IsNull());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.Contains("JSON parse error"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParseError,
    ::testing::Values(BadText{"empty", ""}, BadText{"truncated", "{\"a\":[1,2"},
                      BadText{"garbage", "not json"}, BadText{"trailing", "{} x"},
                      BadText{"bad_escape", "\"\\q\""}, BadText{"single_quotes", "{'a':1}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Json, ParsePrefixKeepsWhatWasReadBeforeTheError) {
  vktest::LogCapture log;
  std::string error;
  int open = -1;
  Json doc = Json::ParsePrefix(R"({"a":1,"list":[{"x":1},{"x":2},{"x":)", &error, &open);
  EXPECT_EQ(open, 3);  // root, "list" and its third element
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.Contains("JSON parse error"));
  EXPECT_EQ(doc["a"].Int(), 1);
  ASSERT_EQ(doc["list"].Size(), 3u);
  EXPECT_EQ(doc["list"][1]["x"].Int(), 2);
  EXPECT_FALSE(doc["list"][2].Has("x"));
}

TEST(Json, ParsePrefixOfValidTextIsTheFullValueAndQuiet) {
  vktest::LogCapture log;
  std::string error;
  int open = -1;
  Json doc = Json::ParsePrefix(R"({"a":[1,{"b":null}]})", &error, &open);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(open, 0);
  EXPECT_EQ(log.lines().size(), 0u);
  EXPECT_EQ(doc, Json::Parse(R"({"a":[1,{"b":null}]})"));
}

TEST(Json, ParsePrefixKeepsOpenContainersOnTheLastPathEvenWithRepeatedKeys) {
  int open = -1;
  Json doc = Json::ParsePrefix(R"({"k":[1],"z":2,"k":[3,)", nullptr, &open);
  EXPECT_EQ(open, 2);
  EXPECT_EQ(doc.Dump(), R"({"z":2,"k":[3]})");
  // A complete root followed by junk leaves nothing open.
  doc = Json::ParsePrefix(R"({"a":1} junk)", nullptr, &open);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(doc["a"].Int(), 1);
}

TEST(Json, ParsePrefixOfNothingUsableIsNull) {
  EXPECT_TRUE(Json::ParsePrefix("", nullptr).IsNull());
  EXPECT_TRUE(Json::ParsePrefix("@", nullptr).IsNull());
}

TEST(Json, BuildsAndWritesCompactInInsertionOrder) {
  Json inner = Json::Array();
  inner.Append(1).Append(2.5).Append("t").Append(true).Append(nullptr);
  Json doc = Json::Object();
  doc.Set("zeta", "last-first").Set("alpha", inner).Set("n", std::int64_t{1} << 40);
  doc.Set("f", 0.1f);
  doc.Set("u", std::size_t{7}).Set("ll", -3LL).Set("u32", 4u);
  EXPECT_EQ(
      doc.Dump(),
      R"({"zeta":"last-first","alpha":[1,2.5,"t",true,null],"n":1099511627776,"f":0.10000000149011612,"u":7,"ll":-3,"u32":4})");
  // Overwriting keeps the member's place.
  doc.Set("zeta", 3);
  EXPECT_EQ(doc.Dump().substr(0, 9), R"({"zeta":3)");
  EXPECT_TRUE(doc.Remove("alpha"));
  EXPECT_FALSE(doc.Remove("alpha"));
  EXPECT_FALSE(doc.Has("alpha"));
}

TEST(Json, SetOnScalarTurnsItIntoAnObject) {
  Json v = 5;
  v.Set("k", "v");
  EXPECT_EQ(v.Dump(), R"({"k":"v"})");
  Json w = "s";
  w.Append(1);
  EXPECT_EQ(w.Dump(), "[1]");
}

TEST(Json, RoundTripsTextWithEscapesAndUnicode) {
  Json doc = Json::Object();
  doc.Set("s",
          "M\xc6\xb0"
          "a \"q\" \\ \n");
  Json back = Json::Parse(doc.Dump());
  EXPECT_EQ(back["s"].String(),
            "M\xc6\xb0"
            "a \"q\" \\ \n");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  Json doc = Json::Object();
  doc.Set("s", std::string("a\xff"
                           "b"));
  std::string out;
  EXPECT_NO_THROW(out = doc.Dump());
  EXPECT_EQ(Json::Parse(out)["s"].String(),
            "a\xef\xbf\xbd"
            "b");
}

TEST(Json, ViewCopiesIntoOwningValue) {
  Json doc = Json::Parse(R"({"a":{"b":[1,2]}})");
  Json copy = doc["a"];
  doc = Json();
  EXPECT_EQ(copy["b"][1].Int(), 2);
}

}  // namespace

namespace {

// 60,000 levels of nesting followed by further members: a recursive reader
// runs out of stack long before the end.
std::string DeepText(char open, int levels) {
  std::string text = "{\"a\":";
  for (int i = 0; i < levels; ++i) text += open == '[' ? "[" : "{\"k\":";
  text += "1";
  for (int i = 0; i < levels; ++i) text += open == '[' ? "]" : "}";
  text += ",\"b\":2}";
  return text;
}

}  // namespace

TEST(Json, NestingBeyondTheLimitIsASyntaxErrorForBothReaders) {
  vktest::LogCapture log;
  for (char open : {'[', '{'}) {
    const std::string deep = DeepText(open, 60000);
    std::string error;
    EXPECT_TRUE(Json::Parse(deep, &error).IsNull()) << open;
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    int depth = 0;
    Json prefix = Json::ParsePrefix(deep, &error, &depth);
    EXPECT_TRUE(prefix.IsObject()) << open;
    EXPECT_EQ(depth, Json::kMaxDepth);
    EXPECT_FALSE(prefix.Has("b"));
  }
  // Right at the limit is still an ordinary text.
  Json atLimit = Json::Parse(DeepText('[', Json::kMaxDepth - 1));
  EXPECT_EQ(atLimit["b"].Int(), 2);
}

TEST(Json, ParseErrorsNameThePlaceButNotTheTextReadThere) {
  vktest::LogCapture log;
  std::string error;
  Json::Parse(R"({"backend_key": "s3cr3t-token-value)", &error);
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
  EXPECT_FALSE(log.Contains("s3cr3t"));
  Json::ParsePrefix(R"({"key": tru_s3cr3t})", &error);
  EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST(Json, AWideObjectParsesWholeAndInOrder) {
  // 100,000 members: a linear member search per key made this take ~24 s.
  constexpr int kKeys = 100000;
  std::string text = "{";
  for (int i = 0; i < kKeys; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  for (bool prefix : {false, true}) {
    Json doc = prefix ? Json::ParsePrefix(text) : Json::Parse(text);
    ASSERT_EQ(doc.Size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(doc["k99999"].Int(), 99999);
    EXPECT_EQ(doc.Members().begin().operator*().first, "k0");
  }
}

TEST(Json, ARepeatedKeyKeepsItsLastValue) {
  // The plain reader keeps the first place; the prefix reader moves it last.
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":{"x":3}})").Dump(), R"({"a":{"x":3},"b":2})");
  EXPECT_EQ(Json::ParsePrefix(R"({"a":1,"b":2,"a":{"x":3}})").Dump(), R"({"b":2,"a":{"x":3}})");
}
