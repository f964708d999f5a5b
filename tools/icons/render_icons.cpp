// render-icons: renders the picker icon of every disguise prop through the
// game's renderer and writes it beside the other icons.
//
//   render-icons [--content DIR] [--out DIR] [TEMPLATE...]
//
// TEMPLATE is a content path (props/park/Bush.json); without any, every
// template under props/<theme>/ is rendered. The icons go to
// <content>/sprites/props/ unless --out says otherwise. Exit status: 0 when
// every icon was written, 1 when one failed (the others are still written),
// 2 for a bad command line, 3 when no GL context could be made.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/assets/ContentFolder.h"
#include "engine/platform/Sdl.h"
#include "game/GameTypes.h"
#include "tools/icons/PropIconFiles.h"
#include "tools/icons/PropIconRenderer.h"

namespace {

struct Options {
  std::string content;
  std::string out;
  std::vector<std::string> templates;
};

int RenderAll(const Options& o) {
  auto renderer = Tools::PropIconRenderer::Create();
  if (!renderer) return 3;
  int status = 0;
  for (const std::string& path : o.templates) {
    Engine::Screenshot icon;
    std::string why;
    if (!renderer->Render(o.content, path, icon, why) || !Tools::PropIconFiles::Write(icon, o.out, path, why)) {
      std::cerr << "render-icons: " << why << "\n";
      status = 1;
      continue;
    }
    std::cout << "render-icons: " << path << " -> "
              << (std::filesystem::path(o.out) / (Tools::PropIconFiles::IconName(path) + ".png")).string() << "\n";
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{"Renders the picker icons of the disguise props (PNG and Sprite file) from their templates."};
  cli.add_option("--content", o.content, "Content folder (default: the game's content/)")->type_name("DIR");
  cli.add_option("--out", o.out, "Folder for the icons (default: <content>/sprites/props)")->type_name("DIR");
  cli.add_option("templates", o.templates, "Prop templates, content paths (default: every props/<theme>/*.json)")
      ->type_name("TEMPLATE");
  CLI11_PARSE(cli, argc, argv);
  if (o.content.empty()) o.content = Engine::ContentFolder::Default();
  if (!std::filesystem::is_directory(o.content)) {
    std::cerr << "render-icons: the content folder \"" << o.content << "\" does not exist\n";
    return 2;
  }
  if (o.out.empty()) o.out = (std::filesystem::path(o.content) / Tools::PropIconFiles::kIconFolder).string();
  if (o.templates.empty()) o.templates = Tools::PropIconFiles::FindProps(o.content);
  if (o.templates.empty()) {
    std::cerr << "render-icons: no prop templates under " << o.content << "/props/\n";
    return 2;
  }
  Game::RegisterAllTypes();  // a prop may carry any of the game's components
  int status = RenderAll(o);
  Engine::Platform::ShutdownSdl();
  return status;
}
