// The store file's parser on any bytes: it never crashes, leaks or hangs, a file it reads comes out of
// a rewrite in a form that reads back the same, and so does the file after changes of every kind.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/RegistryFile.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// Written text reads back, and writes again as the very same text.
void CheckRewrite(const regfile::Document& doc) {
    std::string once = doc.Serialize();
    regfile::Document again;
    regfile::ParseError error;
    Check(again.Parse(once, error));
    Check(again.Serialize() == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    regfile::Document doc;
    regfile::ParseError error;
    if (!doc.Parse(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
        Check(error.line >= 1 && !error.reason.empty());
        return 0;
    }
    CheckRewrite(doc);

    // Changes on the keys and values the file holds, and on new ones named after them.
    std::vector<String> path;
    for (const regfile::Section& s : doc.Sections())
        if (s.ours) {
            path = s.names;
            break;
        }
    std::vector<String> below = path;
    below.push_back(path.empty() ? String("New") : path.back() + " ]\"\\=");
    doc.SubkeyNames(path);
    doc.CreateKey(below);
    Check(doc.KeyExists(below));
    regfile::RegValue value{below.back(), regfile::kRegSz, {}};
    regfile::TextToRegData(below.back(), value.data);
    doc.SetValue(below, value);
    Check(doc.FindValue(below, value.name) && *doc.FindValue(below, value.name) == value);
    value.type = regfile::kRegBinary;
    value.data.assign(data, data + std::min<std::size_t>(size, 300));
    doc.SetValue(path, value);
    CheckRewrite(doc);
    if (!path.empty()) {
        Check(doc.DeleteKey(path));
        Check(!doc.KeyExists(path));
        CheckRewrite(doc);
    }
    return 0;
}
