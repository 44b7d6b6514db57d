#include "engine/hidden_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuv {
namespace {

// Joins lines with CR LF; every line ends with one unless `last_ended` is false.
std::string Lines(std::initializer_list<std::string> lines, bool last_ended = true) {
  std::string out;
  size_t i = 0;
  for (const std::string& line : lines) {
    out += line;
    if (++i < lines.size() || last_ended) out += "\r\n";
  }
  return out;
}

const std::string kBegin = "'-------------ADD YOUR CODE BELOW THIS LINE-----------------";
const std::string kEnd = "'---------------------AND ABOVE THIS LINE-------------------";
const std::string kSubsBegin = "'-------------ADD YOUR SUBS CODE BELOW THIS LINE-----------------";
const std::string kSubsEnd = "'---------------------AND ABOVE THIS SUBS LINE-------------------";

std::string Accessors(const std::string& n) {
  return Lines({"Public Property Get " + n + "() As Double", n + " = dbl" + n, "End Property", "",
                "Public Property Let " + n + "(NewValue As Double)", "dbl" + n + " = NewValue",
                "End Property", "", "Public Function Get" + n + "() As Double",
                "Get" + n + " = dbl" + n, "End Function", "",
                "Public Sub Let" + n + "(NewValue As Double)", "dbl" + n + " = NewValue", "End Sub",
                ""});
}

const std::vector<GeneratedVariable> kFlowRateScale = {{"Flow", 0}, {"Rate", 1}, {"Scale", 2}};

const std::string kWorkedVisible =
    Lines({"Option Explicit", "Public Sub Main()", "'You have defined the following variables:",
           "'   Input: \tFlow", "'   Output: \tRate", "'   Local: \tScale", "'", kBegin,
           "Scale = 2", "Rate = Flow * Scale", kEnd, "End Sub", kSubsBegin, kSubsEnd},
          false);

TEST(HiddenCode, MarkersHaveTheirLengths) {
  EXPECT_EQ(kMainBeginMarker, kBegin);
  EXPECT_EQ(kMainBeginMarker.size(), 60u);
  EXPECT_EQ(kMainEndMarker, kEnd + "\r\nEnd Sub");
  EXPECT_EQ(kSubsBeginMarker.size(), 65u);
  EXPECT_EQ(kSubsEndMarker.size(), 65u);
}

TEST(HiddenCode, AccessorBlockOfOneVariable) {
  EXPECT_EQ(HiddenVariableCode("Flow"), Accessors("Flow"));
}

TEST(HiddenCode, WorkedExampleIsReproducedExactly) {
  const GeneratedCode out = GenerateCode(kWorkedVisible, kFlowRateScale);
  EXPECT_EQ(out.visible, kWorkedVisible);
  const std::string hidden =
      Lines({"Private dblFlow As Double", "Private dblRate As Double", "Private dblScale As Double",
             ""}) +
      Accessors("Flow") + Accessors("Rate") + Accessors("Scale") +
      Lines({"Public Sub SetInputs(inputs() As Double)", "Dim morvik37 as Long", "morvik37 = 1",
             "dblFlow = inputs(morvik37)", "morvik37 = morvik37 + 1", "End Sub",
             "Public Sub GetOutputs(outputs() As Double)", "Dim morvik37 as Long", "morvik37 = 1",
             "outputs(morvik37) = dblRate", "morvik37 = morvik37 + 1", "End Sub"});
  EXPECT_EQ(out.hidden, hidden);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Function GetFlow() As Double", "GetFlow"},
      {"Sub LetFlow(NewValue As Double)", "LetFlow"},
      {"Function GetRate() As Double", "GetRate"},
      {"Sub LetRate(NewValue As Double)", "LetRate"},
      {"Function GetScale() As Double", "GetScale"},
      {"Sub LetScale(NewValue As Double)", "LetScale"},
      {"Public Sub SetInputs(inputs() as Double)", "SetInputs"},
      {"Public Sub GetOutputs(outputs() as Double)", "GetOutputs"},
      {"Public Sub Main()", "Main"}};
  ASSERT_EQ(out.prototypes.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(out.prototypes[i].prototype, rows[i].first);
    EXPECT_EQ(out.prototypes[i].key, rows[i].second);
  }
}

TEST(HiddenCode, EmptyProgramGivesTheSkeleton) {
  const GeneratedCode out = GenerateCode("", {});
  EXPECT_EQ(out.visible, Lines({"Option Explicit", "Public Sub Main()",
                                "'You have defined the following variables:", "'   NONE DEFINED",
                                "'", kBegin, kEnd, "End Sub", kSubsBegin, kSubsEnd},
                               false));
  EXPECT_EQ(out.hidden, "");
  ASSERT_EQ(out.prototypes.size(), 3u);
  EXPECT_EQ(out.prototypes[0].key, "SetInputs");
  EXPECT_EQ(out.prototypes[2].prototype, "Public Sub Main()");
}

TEST(HiddenCode, VisibleCodeFedBackIsUnchanged) {
  const std::string with_subs =
      Lines({"Option Explicit", "Public Sub Main()", "'old header", "'", kBegin, "x = F(2)", kEnd,
             "End Sub", kSubsBegin, "Function F(v)", "F = v * 2", "End Function", kSubsEnd},
            false);
  for (const std::string& code :
       {kWorkedVisible, with_subs, std::string("a = 1"), std::string("a = 1\r\n"), std::string()}) {
    SCOPED_TRACE(code);
    const std::string once = GenerateCode(code, kFlowRateScale).visible;
    EXPECT_EQ(GenerateCode(once, kFlowRateScale).visible, once);
  }
  const std::string subs_kept = GenerateCode(with_subs, {}).visible;
  EXPECT_NE(
      subs_kept.find(kSubsBegin + "\r\nFunction F(v)\r\nF = v * 2\r\nEnd Function\r\n" + kSubsEnd),
      std::string::npos);
}

TEST(HiddenCode, BodyCutting) {
  const std::string head =
      Lines({"Option Explicit", "Public Sub Main()",
             "'You have defined the following variables:", "'   NONE DEFINED", "'", kBegin});
  const std::string tail_empty_subs = Lines({kEnd, "End Sub", kSubsBegin, kSubsEnd}, false);
  struct Case {
    const char* what;
    std::string code;
    std::string visible;
  };
  const Case cases[] = {
      {"no markers: everything is the body", "x = 1\r\ny = 2\r\n",
       head + "x = 1\r\ny = 2\r\n" + tail_empty_subs},
      {"last line not ended", "x = 1", head + "x = 1" + tail_empty_subs},
      {"text after the begin marker on its line is dropped",
       kBegin + " junk\r\nx = 1\r\n" + kEnd + "\r\nEnd Sub", head + "x = 1\r\n" + tail_empty_subs},
      {"begin marker without a following line: empty body", "x = 1\r\n" + kBegin,
       head + tail_empty_subs},
      {"LF after the begin marker", kBegin + "\nY = X * 2\n",
       head + "Y = X * 2\n" + tail_empty_subs},
      {"CR after the begin marker", kBegin + "\rY = X * 2\r",
       head + "Y = X * 2\r" + tail_empty_subs},
      {"LF before a CR LF further on", kBegin + "\nY = 1\r\n" + kEnd + "\r\nEnd Sub",
       head + "Y = 1\r\n" + tail_empty_subs},
      {"end marker without End Sub does not end the body",
       kBegin + "\r\nx = 1\r\n" + kEnd + "\r\nz = 3\r\n",
       head + "x = 1\r\n" + kEnd + "\r\nz = 3\r\n" + tail_empty_subs},
      {"no end marker: body runs on and the subs are copied again",
       kBegin + "\r\nx = 1\r\n" + kSubsBegin + "\r\nSub S()\r\nEnd Sub\r\n" + kSubsEnd,
       head + "x = 1\r\n" + kSubsBegin + "\r\nSub S()\r\nEnd Sub\r\n" + kSubsEnd +
           Lines({kEnd, "End Sub", kSubsBegin, "Sub S()", "End Sub", kSubsEnd}, false)},
      {"subs without end marker run to the end", kSubsBegin + "\r\nSub S()\r\n",
       head + kSubsBegin + "\r\nSub S()\r\n" +
           Lines({kEnd, "End Sub", kSubsBegin, "Sub S()", kSubsEnd}, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GenerateCode(c.code, {}).visible, c.visible);
  }
}

TEST(HiddenCode, TransferProceduresFollowTheTypes) {
  // Only locals: both transfer procedures keep just their opening lines.
  const GeneratedCode locals = GenerateCode("", std::vector<GeneratedVariable>{{"T", 2}});
  EXPECT_NE(locals.hidden.find(
                Lines({"Public Sub SetInputs(inputs() As Double)", "Dim morvik37 as Long",
                       "morvik37 = 1", "End Sub", "Public Sub GetOutputs(outputs() As Double)",
                       "Dim morvik37 as Long", "morvik37 = 1", "End Sub"})),
            std::string::npos);
  // Inputs take slots in collection order, whatever lies between them; an unknown type is
  // declared, labelled as a local and transferred nowhere.
  const std::vector<GeneratedVariable> mixed = {{"A", 0}, {"B", 1}, {"Q", 7}, {"C", 0}, {"D", 1}};
  const GeneratedCode out = GenerateCode("", mixed);
  EXPECT_NE(
      out.hidden.find(Lines({"morvik37 = 1", "dblA = inputs(morvik37)", "morvik37 = morvik37 + 1",
                             "dblC = inputs(morvik37)", "morvik37 = morvik37 + 1", "End Sub"})),
      std::string::npos);
  EXPECT_NE(out.hidden.find(Lines({"morvik37 = 1", "outputs(morvik37) = dblB",
                                   "morvik37 = morvik37 + 1", "outputs(morvik37) = dblD"})),
            std::string::npos);
  EXPECT_NE(out.hidden.find("Private dblQ As Double\r\n"), std::string::npos);
  EXPECT_EQ(out.hidden.find("dblQ = inputs"), std::string::npos);
  EXPECT_EQ(out.hidden.find("= dblQ\r\nmorvik37"), std::string::npos);
  EXPECT_NE(out.visible.find("'   Local: \tQ\r\n"), std::string::npos);
  EXPECT_EQ(out.prototypes.size(), 13u);
  EXPECT_EQ(out.prototypes[5].key, "LetQ");
}

TEST(HiddenCode, PrototypeArrayHasTableBounds) {
  const Variant table = PrototypeArray(GenerateCode("", kFlowRateScale).prototypes);
  const VariantArray& a = table.AsArray();
  ASSERT_EQ(a.Dimensions(), 2);
  EXPECT_EQ(a.Bound(1).lower, 1);
  EXPECT_EQ(a.Bound(1).upper, 9);
  EXPECT_EQ(a.Bound(2).upper, 2);
  EXPECT_EQ(a.At({1, 1}).AsString(), "Function GetFlow() As Double");
  EXPECT_EQ(a.At({9, 2}).AsString(), "Main");
}

}  // namespace
}  // namespace zuv
