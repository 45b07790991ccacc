// XmlDocument on the browser's DOMParser: the document is parsed once and kept on the page
// under a number; paths walk it element by element, and the inner text is the element's
// textContent (character data included, comments not), as the desktop parser gives it.
#include <emscripten.h>

#include <cstdlib>

#include "platform/XmlDocument.h"

namespace {
// clang-format off
// The document's number (above 0), or 0 with the parser's complaint in `error` (freed by the caller).
EM_JS(int, web_xml_parse, (const char* text, char** error), {
  const documents = Module.grilloryXml || (Module.grilloryXml = {next: 1, kept: new Map()});
  const parsed = new DOMParser().parseFromString(UTF8ToString(text), 'application/xml');
  const complaint = parsed.getElementsByTagName('parsererror')[0];
  if (complaint) {
    const message = (complaint.textContent || 'not well-formed XML').trim();
    const size = lengthBytesUTF8(message) + 1;
    const buffer = _malloc(size);
    stringToUTF8(message, buffer, size);
    HEAPU32[error >> 2] = buffer;
    return 0;
  }
  const id = documents.next++;
  documents.kept.set(id, parsed);
  return id;
});

// The inner text of the first element the names select, or null (freed by the caller).
EM_JS(char*, web_xml_select, (int id, const char* path), {
  let node = Module.grilloryXml.kept.get(id);
  for (const name of UTF8ToString(path).substring(1).split('/')) {
    let next = null;
    for (const child of node.children) if (child.nodeName === name) { next = child; break; }
    if (!next) return 0;
    node = next;
  }
  const text = node.textContent;
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

EM_JS(void, web_xml_forget, (int id), { Module.grilloryXml.kept.delete(id); });
// clang-format on

class WebXmlDocument final : public XmlDocument {
 public:
  explicit WebXmlDocument(int id) : id(id) {}
  ~WebXmlDocument() override { web_xml_forget(id); }

  std::optional<std::string> SelectInnerText(const std::string& absolutePath) const override {
    if (absolutePath.size() < 2 || absolutePath[0] != '/') return std::nullopt;
    char* text = web_xml_select(id, absolutePath.c_str());
    if (!text) return std::nullopt;
    std::string copy = text;
    std::free(text);
    return copy;
  }

 private:
  int id;
};
}  // namespace

std::unique_ptr<XmlDocument> XmlDocument::Parse(const std::string& text, std::string& error) {
  char* complaint = nullptr;
  const int id = web_xml_parse(text.c_str(), &complaint);
  if (id == 0) {
    error = complaint ? complaint : "not well-formed XML";
    std::free(complaint);
    return nullptr;
  }
  return std::make_unique<WebXmlDocument>(id);
}
