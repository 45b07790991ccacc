// A parsed XML document, read by absolute element paths: "/AdNetwork/interstitialRateGameOver"
// selects the first element of that name under the first root element of that name, and
// its inner text is every piece of text below it (character data included), in document
// order. The parser is a backend (backend/pugixml/); nothing above it knows which.
#pragma once

#include <memory>
#include <optional>
#include <string>

class XmlDocument {
 public:
  virtual ~XmlDocument() = default;

  // The document in `text`; null with `error` saying what is wrong when it is not
  // well-formed XML with a root element.
  static std::unique_ptr<XmlDocument> Parse(const std::string& text, std::string& error);

  // The inner text of the first element the path selects; none when no element matches.
  virtual std::optional<std::string> SelectInnerText(const std::string& absolutePath) const = 0;
};
