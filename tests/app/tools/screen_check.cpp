// Checks a screenshot against the interface dump written with it, as a person checking the layout
// would: every text sits inside the screen, no two texts overlap, each text's box really holds
// drawn letters, and the screen shows what it should. Texts behind a dialog, and the parts of texts a
// mask cuts away, are not judged.
//
//   screen_check DUMP PNG [--text T]... [--control NAME]... [--present PATH]... [--absent PATH]...
//     --text T        some element shows exactly T
//     --control NAME  a control whose path ends in /NAME is on screen and takes taps
//     --present PATH  some element's path starts with PATH
//     --absent PATH   no element's path starts with PATH
// Prints one line per problem and exits 1 when there is any.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "png_picture.h"

namespace {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

struct Element {
  std::string path, text;
  Box textBox;
  bool hasText = false, taps = false;
};

Box ReadBox(const nlohmann::json& value) { return {value.at(0), value.at(1), value.at(2), value.at(3)}; }

bool Overlap(const Box& a, const Box& b) {
  // A pixel of slack: neighbours that touch do not overlap.
  return a.x + a.w > b.x + 1 && b.x + b.w > a.x + 1 && a.y + a.h > b.y + 1 && b.y + b.h > a.y + 1;
}

Box Intersection(const Box& a, const Box& b) {
  const double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

// Spread of brightness inside a box: letters drawn on a ground make a wide one.
double Contrast(const Picture& picture, const Box& box) {
  const int width = picture.width, height = picture.height;
  const int x0 = std::clamp(int(box.x), 0, width), x1 = std::clamp(int(box.x + box.w), 0, width);
  const int y0 = std::clamp(int(box.y), 0, height), y1 = std::clamp(int(box.y + box.h), 0, height);
  double low = 1, high = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = picture.At(x, y);
      const double light = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
      low = std::min(low, light);
      high = std::max(high, light);
    }
  return high > low ? high - low : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screen_check DUMP PNG [--text T]... [--control NAME]... [--present PATH]... [--absent PATH]...\n");
    return 2;
  }
  std::ifstream dumpFile(argv[1]);
  const nlohmann::json dump = nlohmann::json::parse(dumpFile, nullptr, false);
  Picture picture(argv[2]);
  if (dump.is_discarded() || !dump.is_array() || !picture.pixels) {
    std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }

  std::vector<Element> elements;
  for (const nlohmann::json& item : dump) {
    Element element;
    element.path = item.at("path");
    element.taps = item.value("taps", false);
    // Behind a dialog or a card: not part of the screen in front, so not held to its layout.
    if (item.value("covered", false)) {
      elements.push_back(element);
      continue;
    }
    if (item.contains("text")) {
      element.hasText = true;
      element.text = item.at("text");
      element.textBox = ReadBox(item.at("text_rect"));
      // Under a mask only the part it lets through is on the screen.
      if (item.contains("clip")) {
        element.textBox = Intersection(element.textBox, ReadBox(item.at("clip")));
        if (element.textBox.w <= 0 || element.textBox.h <= 0) element.hasText = false;
      }
    }
    elements.push_back(element);
  }

  int problems = 0;
  auto problem = [&problems](const std::string& line) {
    std::printf("%s\n", line.c_str());
    ++problems;
  };

  std::vector<const Element*> texts;
  for (const Element& element : elements)
    if (element.hasText) texts.push_back(&element);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Element& text = *texts[i];
    const Box& box = text.textBox;
    if (box.x < 0 || box.y < 0 || box.x + box.w > picture.width || box.y + box.h > picture.height)
      problem("\"" + text.text + "\" (" + text.path + ") reaches outside the screen");
    // Icons and letters alike must leave ink; 0.2 is far below any readable text's contrast.
    if (Contrast(picture, box) < 0.2) problem("\"" + text.text + "\" (" + text.path + ") shows no drawn letters");
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (Overlap(box, texts[j]->textBox))
        problem("\"" + text.text + "\" (" + text.path + ") overlaps \"" + texts[j]->text + "\" (" + texts[j]->path + ")");
  }

  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    auto any = [&](auto&& match) { return std::any_of(elements.begin(), elements.end(), match); };
    if (flag == "--text") {
      if (!any([&](const Element& e) { return e.hasText && e.text == value; })) problem("no element shows \"" + value + "\"");
    } else if (flag == "--control") {
      const std::string tail = "/" + value;
      if (!any([&](const Element& e) {
            return e.taps && e.path.size() >= tail.size() && e.path.compare(e.path.size() - tail.size(), tail.size(), tail) == 0;
          }))
        problem("no control " + value + " takes taps");
    } else if (flag == "--present") {
      if (!any([&](const Element& e) { return e.path.rfind(value, 0) == 0; })) problem(value + " is not on screen");
    } else if (flag == "--absent") {
      if (any([&](const Element& e) { return e.path.rfind(value, 0) == 0; })) problem(value + " is on screen");
    } else {
      std::fprintf(stderr, "unknown check %s\n", flag.c_str());
      return 2;
    }
  }
  if (problems == 0) std::printf("ok: %zu elements, %zu texts\n", elements.size(), texts.size());
  return problems ? 1 : 0;
}
