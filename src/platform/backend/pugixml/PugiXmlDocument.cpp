// XmlDocument on pugixml: the whole text parsed at once, paths walked element by element.
#include <pugixml.hpp>

#include "platform/XmlDocument.h"

namespace {
// Every piece of text below `top`, in document order. The walk follows the tree's links, so a
// document nested deeper than any stack is read like a flat one.
void AppendText(pugi::xml_node top, std::string& text) {
  pugi::xml_node node = top.first_child();
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node == top) return;
    node = node.next_sibling();
  }
}

class PugiXmlDocument final : public XmlDocument {
 public:
  pugi::xml_document document;

  std::optional<std::string> SelectInnerText(const std::string& absolutePath) const override {
    if (absolutePath.size() < 2 || absolutePath[0] != '/') return std::nullopt;
    pugi::xml_node node = document;
    for (std::size_t start = 1; start <= absolutePath.size();) {
      std::size_t end = absolutePath.find('/', start);
      if (end == std::string::npos) end = absolutePath.size();
      node = node.child(absolutePath.substr(start, end - start).c_str());
      if (!node) return std::nullopt;
      start = end + 1;
    }
    std::string text;
    AppendText(node, text);
    return text;
  }
};
}  // namespace

std::unique_ptr<XmlDocument> XmlDocument::Parse(const std::string& text, std::string& error) {
  auto parsed = std::make_unique<PugiXmlDocument>();
  // Whitespace-only text between elements is kept, as inner text includes it.
  const pugi::xml_parse_result result = parsed->document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
  if (!result) {
    error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    return nullptr;
  }
  // Read as a fragment so that text beside the root shows; a document has one root element
  // and no text beside it.
  int roots = 0;
  for (pugi::xml_node child : parsed->document.children()) {
    if (child.type() == pugi::node_element) ++roots;
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) roots = 2;
  }
  if (roots != 1) {
    error = "more than one root element, or text outside the root element";
    return nullptr;
  }
  return parsed;
}
