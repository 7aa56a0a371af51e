#pragma once
// A read-only XML document (the language table and other data files). Nodes are light views
// that stay valid while their document lives.
#include <memory>
#include <string>
#include <vector>

namespace vt {

class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node != nullptr; }
    std::string name() const;
    /// The text inside the element (its first text or CDATA child), or "".
    std::string text() const;
    /// The attribute's value, or `fallback` when it is missing.
    std::string attribute(const std::string& attributeName, const std::string& fallback = "") const;
    bool hasAttribute(const std::string& attributeName) const;
    /// The first child element of that name (any name when empty), or an empty node.
    XmlNode child(const std::string& childName = "") const;
    /// Every child element of that name (all elements when empty), in document order.
    std::vector<XmlNode> children(const std::string& childName = "") const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* n) : node(n) {}
    void* node = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    /// Parses the text; false with `error` set ("line 3: mismatched end tag") on a bad document.
    bool Parse(const std::string& text, std::string* error = nullptr);
    /// The document's root element.
    XmlNode root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace vt
