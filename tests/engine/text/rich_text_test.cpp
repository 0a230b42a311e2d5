/*
 * Checks a parser that turns UTF-8 markup into UTF-16 text with style spans and a list of links.
 * Tags it accepts vanish and style what they enclose, while unknown or malformed ones mostly stay
 * as plain characters. Spans are looked up by position in the resulting text, not in the markup.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, TakesOurTagsOutAndLeavesEverythingElse) {
    struct Case {
        std::string_view markup;
        std::u16string_view text;
    };
    // A refused opening tag stays, yet its closing tag still goes: <color=red>x</color> leaves
    // <color=red>x. In broken UTF-8 each bad byte gives one U+FFFD, so the cut-off pair E2 82
    // gives two.
    for (const auto& c : {
             Case{"<b>Level</b> 4", u"Level 4"},
             Case{"<color=#f00>red</color><size=50%>small</size>", u"redsmall"},
             Case{"Read <link=\"terms\">the terms</link>.", u"Read the terms."},
             Case{"a <i>b</i> 1 < 2 > 0", u"a <i>b</i> 1 < 2 > 0"},
             Case{"<color=red>x</color> <size=big>y<size=-3>", u"<color=red>x <size=big>y<size=-3>"},
             Case{"<b=1>x</b =2><link=>", u"<b=1>x</b =2><link=>"},
             Case{"<<b>x", u"<x"},
             Case{"tab\there\r\nnext", u"tab here\nnext"},
             Case{"caf\xC3\xA9 \xFF \xE2\x82", u"café \uFFFD \uFFFD\uFFFD"},
             Case{"😀", u"😀"},
         }) {
        EXPECT_EQ(ParseRichText(c.markup).text, c.text) << c.markup;
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", false).text, u"<b>x</b>");
}

TEST(RichText, GivesEachCharacterTheStyleOfTheTagsAroundIt) {
    auto rich = ParseRichText(
        "a<b>b<color=#00ff0080>c<size=40>d<size=50%>e</size>f</size></color>g</b><link='x'>h</link>i<link=y>j");
    ASSERT_EQ(rich.text, u"abcdefghij");
    // Each letter occurs once in the text, so finding it gives the position to look up.
    auto at = [&](char c) { return rich.SpanAt(rich.text.find(static_cast<char16_t>(c))); };
    EXPECT_EQ(at('a'), TextSpan{});
    EXPECT_TRUE(at('b').bold);
    EXPECT_EQ(at('c').color, glm::vec4(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(at('d').size, 40);
    EXPECT_EQ(at('e').size, 40);
    // A percentage is kept apart from the absolute size: e has size 40 from the outer tag and
    // scale 0.5 from the inner one.
    EXPECT_EQ(at('e').sizeScale, 0.5f);
    EXPECT_EQ(at('f').sizeScale, 1);
    EXPECT_EQ(at('g'), TextSpan{.bold = true});
    EXPECT_EQ(at('h').link, 0);
    EXPECT_EQ(at('i').link, -1);
    EXPECT_EQ(at('j').link, 1);  // an unclosed tag lasts to the end
    EXPECT_EQ(rich.links, (std::vector<std::string>{"x", "y"}));
}

TEST(RichText, ReadsShortAndLongColours) {
    struct Case {
        std::string_view tag;
        glm::vec4 color;
    };
    // Short forms double each digit, so the alpha 8 becomes 0x88, or 136 of 255. In the long form
    // 0x33 is 51, and 51 / 255 is 0.2.
    for (const auto& c : {Case{"#fff", {1, 1, 1, 1}}, Case{"#0f08", {0, 1, 0, 0x88 / 255.0f}},
                          Case{"#336699", {0.2f, 0.4f, 0.6f, 1}}, Case{"\"#000000ff\"", {0, 0, 0, 1}}}) {
        auto rich = ParseRichText("<color=" + std::string(c.tag) + ">x");
        ASSERT_EQ(rich.text, u"x") << c.tag;
        EXPECT_EQ(rich.SpanAt(0).color, c.color) << c.tag;
    }
}

TEST(RichText, ConvertsBetweenUtf8AndUtf16) {
    std::string text = "Größe ש ห 😀";
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    EXPECT_EQ(ToUtf16("😀").size(), 2u);
}

}  // namespace
}  // namespace engine
