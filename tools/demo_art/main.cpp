// tova-demo-art OUT_DIR [--only NAME] [--size WxH]: writes the demo game's pictures as PNG files.
// The output depends only on the program: every run writes the same bytes.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art.h"

// Builds every picture in memory first, then either writes one preview sheet or writes the
// pictures. On a run without --only it also writes the panic bitmap, sounds and movie. It exits
// with 2 for usage or option errors and 1 for any write failure.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tova-demo-art OUT_DIR [--size WxH] [--only NAME]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  int width = 1280, height = 720;
  std::string only;
  // Options are read in name and value pairs; a trailing option with no value is never looked at.
  // A --size whose value does not parse as two numbers falls through to the bad-option error.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) continue;
    if (std::strcmp(argv[i], "--only") == 0) {
      only = argv[i + 1];
      continue;
    }
    std::fprintf(stderr, "tova-demo-art: bad option '%s'\n", argv[i]);
    return 2;
  }
  // Each side must be between 64 and 8192 inclusive, so the default 1280 x 720 passes.
  if (width < 64 || height < 64 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "tova-demo-art: screen size out of range\n");
    return 2;
  }
  std::vector<demo_art::Picture> pictures;
  demo_art::AddBackgrounds(pictures, width, height);
  demo_art::AddCharacters(pictures);
  demo_art::AddProps(pictures, width, height);
  demo_art::AddWindowParts(pictures);
  demo_art::AddRulePictures(pictures, width, height);
  demo_art::AddBacklogParts(pictures, width, height);
  demo_art::AddClickMapPictures(pictures, width, height);
  demo_art::AddPanelPictures(pictures);
  demo_art::AddConfigPictures(pictures, width, height);
  demo_art::AddSaveScreenPictures(pictures, width, height);
  demo_art::AddViewerPictures(pictures, width, height);
  demo_art::AddMapDictionaryPictures(pictures, width, height);
  demo_art::AddTitlePictures(pictures);
  // The name "preview" never matches a picture. It makes a contact sheet instead, and this branch
  // returns without writing any other file.
  if (only == "preview") {
    // A contact sheet for reviewing the art by eye: the park with its parts, the three
    // characters with faces and accessories, objects and the vignette.
    auto find = [&](const char* name) -> const demo_art::Canvas& {
      for (const demo_art::Picture& p : pictures) if (p.name == name) return p.canvas;
      // A name that is not found draws the first picture instead of failing, so this needs
      // pictures to be non-empty.
      return pictures.front().canvas;
    };
    demo_art::Canvas sheet = find("bg_park");
    sheet.Draw(find("bgp_tree"), 60, 110);
    sheet.Draw(find("bgp_bench"), 700, 480);
    sheet.Draw(find("bgp_lamp"), 1080, 260);
    const char* looks[3][3] = {{"chr_a_body", "chr_a_f1", "chr_a_ribbon"},
                               {"chr_b_body", "chr_b_f2", "chr_b_glasses"},
                               {"chr_c_body", "chr_c_f3", "chr_c_clip"}};
    for (int i = 0; i < 3; ++i) {
      demo_art::Canvas body = find(looks[i][0]);
      body.Draw(find(looks[i][1]), 140, 140);
      if (i == 0) body.Draw(find("chr_blush"), 140, 140);
      // Row i holds the x and y offsets for character i's accessory on its body.
      const int accessory[3][2] = {{250, 40}, {140, 157}, {100, 80}};
      body.Draw(find(looks[i][2]), accessory[i][0], accessory[i][1]);
      sheet.Draw(body, 40 + i * 400, 40);
    }
    sheet.Draw(find("obj_star"), 30, 30);
    sheet.Draw(find("obj_bubble"), 1000, 60);
    sheet.Draw(find("obj_heart"), 1150, 420);
    sheet.Draw(find("ovl_vignette"), 0, 0);
    return sheet.WritePng(outDir + "/preview.png", false) ? 0 : 1;
  }
  // Counts the pictures written so that an --only name matching nothing can be reported after the
  // loop.
  int written = 0;
  for (const demo_art::Picture& picture : pictures) {
    if (!only.empty() && picture.name != only) continue;
    const std::string path = outDir + "/" + picture.name + ".png";
    if (!picture.canvas.WritePng(path, picture.withAlpha)) {
      std::fprintf(stderr, "tova-demo-art: cannot write %s\n", path.c_str());
      return 1;
    }
    written += 1;
  }
  // The panic bitmap, sounds and movie are written only on a full run; sounds and movie failures
  // exit with 1 and no message here.
  if (only.empty() && !demo_art::WritePanicBitmap(outDir + "/PANIC.BMP", width, height)) {
    std::fprintf(stderr, "tova-demo-art: cannot write %s/PANIC.BMP\n", outDir.c_str());
    return 1;
  }
  if (only.empty() && !demo_art::WriteSounds(outDir + "/sound")) return 1;
  if (only.empty() && !demo_art::WriteMovie(outDir + "/movie")) return 1;
  if (written == 0) {
    std::fprintf(stderr, "tova-demo-art: no picture named '%s'\n", only.c_str());
    return 1;
  }
  return 0;
}
