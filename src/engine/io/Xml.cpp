/*
 * Wraps pugixml so that its types stay out of the public class declarations. A document owns the
 * parsed tree, and an XmlNode carries just an untyped pointer into it, which N turns back into a
 * pugixml handle for each query. Queries on an empty node return empty results or the fallback, so
 * lookups can be chained without checks.
 */
#include "engine/io/Xml.h"

#include <algorithm>

#include <pugixml.hpp>

namespace vt {

namespace {
pugi::xml_node N(void* p)
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p));
}
} // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

std::string XmlNode::name() const
{
    return node ? N(node).name() : "";
}

std::string XmlNode::text() const
{
    return node ? N(node).text().get() : "";
}

std::string XmlNode::attribute(const std::string& attributeName, const std::string& fallback) const
{
    if (!node)
        return fallback;
    auto a = N(node).attribute(attributeName.c_str());
    // An attribute that is present but empty returns "", not the fallback.
    return a ? a.value() : fallback;
}

bool XmlNode::hasAttribute(const std::string& attributeName) const
{
    return node && N(node).attribute(attributeName.c_str());
}

XmlNode XmlNode::child(const std::string& childName) const
{
    if (!node)
        return {};
    // The type test skips text, comments and other non-element children.
    for (auto c : N(node).children())
        if (c.type() == pugi::node_element && (childName.empty() || childName == c.name()))
            return XmlNode(c.internal_object());
    return {};
}

std::vector<XmlNode> XmlNode::children(const std::string& childName) const
{
    std::vector<XmlNode> out;
    if (!node)
        return out;
    for (auto c : N(node).children())
        if (c.type() == pugi::node_element && (childName.empty() || childName == c.name()))
            out.push_back(XmlNode(c.internal_object()));
    return out;
}

// The constructor, destructor and moves are defined here because unique_ptr needs the complete
// Impl to delete it.
XmlDocument::XmlDocument() : impl(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// Loading replaces the previous tree, so nodes taken from an earlier parse must not be used
// afterwards.
bool XmlDocument::Parse(const std::string& text, std::string* error)
{
    auto result = impl->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (result)
        return true;
    if (error) {
        auto offset = static_cast<size_t>(std::max<ptrdiff_t>(0, result.offset));
        int line = 1 + static_cast<int>(
                           std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
        *error = "line " + std::to_string(line) + ": " + result.description();
    }
    // A failed load can leave a partial tree; clearing it makes root() return an empty node.
    impl->doc.reset();
    return false;
}

XmlNode XmlDocument::root() const
{
    return XmlNode(impl->doc.document_element().internal_object());
}

} // namespace vt
