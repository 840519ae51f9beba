// Just enough XML to read back the pages the report writes (well-formed, no CDATA): elements
// with attributes, text, the five entities. Throws on anything it cannot read, so a malformed
// page fails the test that reads it.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vtl::test {

// Parses a page in one pass into a tree of nodes that a test can query. Parse makes a "#document"
// node and hands it to Content, which gathers text and calls Element at an opening tag; Element
// reads the attributes and calls Content again for what lies inside, so nesting in the page is
// recursion here. Both advance the shared position pos_, and each relies on where the other left
// it. The root owns the tree, so pointers from Find and All hold only while it lives.
struct XmlNode {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<std::unique_ptr<XmlNode>> children;
    std::string text;  // all text directly inside

    std::string Attr(const std::string& key) const {
        auto it = attributes.find(key);
        if (it == attributes.end()) throw std::runtime_error("no attribute " + key + " on " + name);
        return it->second;
    }
    bool Has(const std::string& key) const { return attributes.count(key) != 0; }
    // Every element below this one (depth first) that satisfies `match`.
    template <typename Match>
    void Find(Match match, std::vector<const XmlNode*>& out) const {
        // A match goes in before its own descendants, and the search still goes down into it, so
        // nested matches are found too. The starting element itself is not tested.
        for (const auto& child : children) {
            if (match(*child)) out.push_back(child.get());
            child->Find(match, out);
        }
    }
    std::vector<const XmlNode*> All(const std::string& element) const {
        std::vector<const XmlNode*> out;
        Find([&](const XmlNode& n) { return n.name == element; }, out);
        return out;
    }
    // All text below, in order.
    std::string DeepText() const {
        // An element's own text comes first, then its children's: "a<b>x</b>c" gives "acx".
        std::string out = text;
        for (const auto& child : children) out += child->DeepText();
        return out;
    }
};

class MiniXml {
public:
    static std::unique_ptr<XmlNode> Parse(const std::string& text) {
        MiniXml parser(text);
        auto root = std::make_unique<XmlNode>();
        root->name = "#document";
        // The empty closing name marks the top level, where the end of the input is the normal end
        // and not an error.
        parser.Content(*root, "");
        return root;
    }

private:
    explicit MiniXml(const std::string& text) : s_(text) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("XML: " + what + " at " + std::to_string(pos_));
    }
    static std::string Decode(const std::string& raw) {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            std::size_t end = raw.find(';', i);
            // In "a&lt;b", i is 1 and end is 4, so two characters from 2 give "lt"; i then moves
            // to the ';' and the loop goes on at 'b'. Numeric references such as "&#10;" throw.
            std::string entity = raw.substr(i + 1, end - i - 1);
            out += entity == "amp" ? "&" : entity == "lt" ? "<" : entity == "gt" ? ">" : entity == "quot" ? "\"" : entity == "apos" ? "'" : throw std::runtime_error("entity " + entity);
            i = end;
        }
        return out;
    }
    void Content(XmlNode& parent, const std::string& closing) {
        while (pos_ < s_.size()) {
            std::size_t lt = s_.find('<', pos_);
            parent.text += Decode(s_.substr(pos_, lt == std::string::npos ? std::string::npos : lt - pos_));
            if (lt == std::string::npos) {
                pos_ = s_.size();
                break;
            }
            pos_ = lt;
            // Tested before "<!", which a comment also starts with: that branch would stop at the
            // first '>' inside the comment.
            if (s_.compare(pos_, 4, "<!--") == 0) {
                pos_ = s_.find("-->", pos_) + 3;
            } else if (s_.compare(pos_, 2, "<!") == 0 || s_.compare(pos_, 2, "<?") == 0) {
                pos_ = s_.find('>', pos_) + 1;
            } else if (s_.compare(pos_, 2, "</") == 0) {
                std::size_t gt = s_.find('>', pos_);
                std::string name = s_.substr(pos_ + 2, gt - pos_ - 2);
                if (name != closing) Fail("</" + name + "> closes <" + closing + ">");
                pos_ = gt + 1;
                return;
            } else {
                parent.children.push_back(Element());
            }
        }
        if (!closing.empty()) Fail("<" + closing + "> not closed");
    }
    // Entered with pos_ on the '<'; returns with pos_ just past the whole element, its closing tag
    // included.
    std::unique_ptr<XmlNode> Element() {
        auto node = std::make_unique<XmlNode>();
        ++pos_;
        std::size_t nameEnd = s_.find_first_of(" \t\r\n/>", pos_);
        node->name = s_.substr(pos_, nameEnd - pos_);
        pos_ = nameEnd;
        for (;;) {
            pos_ = s_.find_first_not_of(" \t\r\n", pos_);
            if (pos_ == std::string::npos) Fail("end inside a tag");
            if (s_.compare(pos_, 2, "/>") == 0) {
                pos_ += 2;
                return node;
            }
            if (s_[pos_] == '>') {
                ++pos_;
                // The inner Content consumes the matching "</name>", so nothing of this element is
                // left to read.
                Content(*node, node->name);
                return node;
            }
            std::size_t eq = s_.find('=', pos_);
            std::string key = s_.substr(pos_, eq - pos_);
            if (s_[eq + 1] != '"') Fail("unquoted attribute " + key);
            // Searching for the quote first lets a value contain '>' or '/'. With a="1" at
            // position 0, eq is 1, the search starts at 3, close is 4 and the value is one
            // character long.
            std::size_t close = s_.find('"', eq + 2);
            node->attributes[key] = Decode(s_.substr(eq + 2, close - eq - 2));
            pos_ = close + 1;
        }
    }

    // A reference, not a copy: the text must outlive the parser, which it does because the parser
    // lives only inside Parse.
    const std::string& s_;
    std::size_t pos_ = 0;
};

}  // namespace vtl::test
