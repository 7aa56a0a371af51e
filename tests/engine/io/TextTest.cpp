/*
 * Checks UTF-16 and Base64 conversion, the XML reader, settings read from TOML text, and the test
 * for web links. Conversions are checked by round trip and also against fixed results, since two
 * matching mistakes would cancel out in a round trip alone. Bad input must be refused, and for XML
 * and settings the message must name the line or the setting.
 */
#include "engine/io/Text.h"

#include <gtest/gtest.h>

#include "engine/io/ConfigFile.h"
#include "engine/io/Platform.h"
#include "engine/io/Xml.h"

using namespace vt;

TEST(Text, Utf16LittleEndianRoundTrip)
{
    // ASCII, accents, a three-byte character and one outside the basic plane (a surrogate pair).
    for (std::string s : {"", "a", "{\"coins\":5}", "Zürich", "€", "\xF0\x9F\x9B\xA9 jet"}) {
        auto bytes = Text::Utf8ToUtf16LE(s);
        EXPECT_EQ(bytes.size() % 2, 0u);
        EXPECT_EQ(Text::Utf16LEToUtf8(bytes).value(), s);
    }
    EXPECT_EQ(Text::Utf8ToUtf16LE("A"), (Text::Bytes{0x41, 0x00})); // low byte first, no mark
    // A character outside the basic plane takes two units of two bytes.
    EXPECT_EQ(Text::Utf8ToUtf16LE("\xF0\x9F\x9B\xA9").size(), 4u);

    std::string error;
    EXPECT_FALSE(Text::Utf16LEToUtf8({0x41, 0x00, 0x42}, &error)); // odd length
    EXPECT_NE(error.find("odd"), std::string::npos);
    // Low byte first, these two bytes are the unit D800, which needs a second surrogate after it.
    EXPECT_FALSE(Text::Utf16LEToUtf8({0x00, 0xD8}, &error)); // lone high surrogate
}

TEST(Text, Base64RoundTripAllLengths)
{
    // Three bytes fill four letters; two bytes need one padding sign and one byte needs two.
    EXPECT_EQ(Text::Base64Encode(std::string_view("Man")), "TWFu");
    EXPECT_EQ(Text::Base64Encode(std::string_view("Ma")), "TWE=");
    EXPECT_EQ(Text::Base64Encode(std::string_view("M")), "TQ==");
    // Counts down from 255 so that even the shortest pieces have high bits set and reach the end
    // of the alphabet.
    Text::Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<uint8_t>(255 - i));
    // Lengths 0 to 7 include the empty input and each remainder of a division by 3 more than once.
    for (size_t n = 0; n <= 7; ++n) {
        Text::Bytes part(all.begin(), all.begin() + static_cast<long>(n));
        EXPECT_EQ(Text::Base64Decode(Text::Base64Encode(part)).value(), part) << n;
    }
    EXPECT_EQ(Text::Base64Decode(Text::Base64Encode(all)).value(), all);
    // In turn: padding missing, padding in the middle, too much padding, data after padding, a
    // line break, and a sign outside the alphabet.
    for (const char* bad : {"TWF", "TW=u", "T===", "TQ==TQ==", "TW\nu", "TWF*"})
        EXPECT_FALSE(Text::Base64Decode(bad)) << bad;
}

TEST(Xml, ReadsElementsAttributesAndText)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(R"(<table><row key="Play"><EN>PLAY</EN><FR>JOUER</FR></row>
                             <row key="Back"><EN>BACK</EN></row><note/></table>)"));
    auto rows = doc.root().children("row");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].attribute("key"), "Play");
    EXPECT_EQ(rows[0].child("FR").text(), "JOUER");
    // A missing child is an empty element that tests as false and has empty text, so lookups can
    // be chained without a check at each step.
    EXPECT_FALSE(rows[1].child("FR"));
    EXPECT_EQ(rows[1].child("FR").text(), "");
    EXPECT_EQ(rows[1].attribute("missing", "-"), "-");
    // Without a name all child elements count, the empty note included, but not the blanks between
    // the rows.
    EXPECT_EQ(doc.root().children().size(), 3u);

    std::string error;
    // The closing tag that does not match is on the second line, and the error names that line.
    EXPECT_FALSE(doc.Parse("<a>\n<b></a>", &error));
    EXPECT_EQ(error.rfind("line 2", 0), 0u) << error;
}

TEST(ConfigFile, DefaultsOverridesAndOneLineErrors)
{
    std::string host = "127.0.0.1";
    int port = 7777;
    bool offline = false;
    double scale = 1;
    std::string link = "https://example.com/";
    // Bind keeps the addresses, and a later load writes through them, so the variables must
    // outlive their use by the config. Their values at this point are the defaults.
    ConfigFile config;
    config.Bind("server.host", &host);
    config.Bind("server.port", &port, 1, 65535);
    config.Bind("offline", &offline);
    config.Bind("ui.scale", &scale, 0.5, 4);
    // A text setting can bring its own test, along with the words that follow "must be" in the
    // error message.
    config.Bind(
        "links.store", &link, [](const std::string& s) { return s.rfind("https://", 0) == 0; },
        "an https link");

    std::string error;
    ASSERT_TRUE(config.LoadText("[server]\nport = 9000\n[ui]\nscale = 2\n", "config.toml", &error)) << error;
    EXPECT_EQ(port, 9000);
    // A whole number is accepted for a setting of type double.
    EXPECT_EQ(scale, 2.0);
    EXPECT_EQ(host, "127.0.0.1");                                 // untouched default
    EXPECT_TRUE(config.Load("/nonexistent/config.toml", &error)); // no file: every default

    // Wrong type, value out of range and unknown name each give one exact line. The quoted "80" is
    // not turned into a number.
    const std::pair<const char*, const char*> bad[] = {
        {"[server]\nport = 0\n", "config.toml: server.port must be a whole number from 1 to 65535"},
        {"[server]\nport = \"80\"\n", "config.toml: server.port must be a whole number from 1 to 65535"},
        {"offline = 1\n", "config.toml: offline must be true or false"},
        {"[links]\nstore = \"ftp://x\"\n", "config.toml: links.store must be an https link"},
        {"[server]\nhots = \"x\"\n", "config.toml: unknown setting server.hots"},
    };
    for (auto& [text, line] : bad) {
        EXPECT_FALSE(config.LoadText(text, "config.toml", &error)) << text;
        EXPECT_EQ(error, line);
    }
    // A syntax error names the file and line, and must stay on one line itself.
    EXPECT_FALSE(config.LoadText("port = = 3", "config.toml", &error));
    EXPECT_EQ(error.rfind("config.toml: line 1", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(Platform, OnlyWebLinksAreOpened)
{
    // A link needs http or https in either case, a host that is not empty, and no blanks or line
    // breaks.
    const std::pair<const char*, bool> links[] = {
        {"https://example.com/store", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},      // a blank could split an argument
        {"https://example.com/\n--flag", false}, // so could a line break
        {"example.com", false},
        {"", false},
    };
    for (auto& [url, ok] : links)
        EXPECT_EQ(Platform::IsWebLink(url), ok) << url;
    // OpenUrl refuses such a link by returning false.
    EXPECT_FALSE(Platform::OpenUrl("file:///etc/passwd"));
}
