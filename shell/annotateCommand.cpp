// annotateCommand.cpp: the options of the annotation run.
//
// Module Operations: "--keep-layout" asks for copies that keep the original
//   bytes; "--output <dir>" names the folder that receives the copies and
//   the scripts in place of ../Quillbrook; "--jobs=<n>" the number of files
//   annotated at a time; "--extensions=<list>" and "--headers=<list>" the
//   kinds of source copied. Any other word before the folder is a bad
//   option.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateCommand.h"

#include "jobCount.h"

annotateCommand::annotateCommand()
    : error(), folder(), outputFolder("../Quillbrook"), keepLayout(false), jobs(0), kinds() {}

bool annotateCommand::parse(int argc, char* argv[]) {
  if (argc < 4 || std::string(argv[1]) != "-Annotate")
    return false;
  const int last = argc - 1;
  for (int i = 2; i < last && error.empty(); ++i) {
    const std::string option = argv[i];
    if (option == "--keep-layout")
      keepLayout = true;
    else if (option == "--output" && i + 1 < last && argv[i + 1][0] != '\0')
      outputFolder = argv[++i];
    else if (option == "--output")
      error = "stylewarden: --output needs a folder before the folder to annotate";
    else if (option.compare(0, 7, "--jobs=") == 0)
      readJobs(option.substr(7));
    else if (option.compare(0, 13, "--extensions=") == 0 || option.compare(0, 10, "--headers=") == 0)
      readExtensions(option);
    else
      error = "stylewarden: unknown option for -Annotate: " + option;
  }
  folder = argv[last];
  return true;
}

void annotateCommand::readJobs(const std::string& count) {
  if (!readJobCount(count, jobs))
    error = jobCountComplaint(count);
}

void annotateCommand::readExtensions(const std::string& option) {
  const std::size_t equals = option.find('=');
  std::vector<std::string> extensions;
  if (!SourceKinds::readList(option.substr(equals + 1), extensions))
    error =
        "stylewarden: " + option.substr(0, equals) + " needs extensions such as cc,cxx: " + option.substr(equals + 1);
  else if (option[2] == 'e')
    kinds.setImplementationExtensions(extensions);
  else
    kinds.setHeaderExtensions(extensions);
}

const std::string& annotateCommand::getError() const { return error; }

const std::string& annotateCommand::getFolder() const { return folder; }

const std::string& annotateCommand::getOutputFolder() const { return outputFolder; }

bool annotateCommand::getKeepLayout() const { return keepLayout; }

unsigned annotateCommand::getJobs() const { return jobs; }

const SourceKinds& annotateCommand::getKinds() const { return kinds; }

#ifdef TEST_ANNOTATECOMMAND
#include <iostream>

// What "-Annotate --keep-layout src" asks for.
int main() {
  char program[] = "stylewarden";
  char annotateSwitch[] = "-Annotate";
  char keep[] = "--keep-layout";
  char folder[] = "src";
  char* arguments[] = { program, annotateSwitch, keep, folder };
  annotateCommand command;
  const bool parsed = command.parse(4, arguments);
  std::cout << "\n  parsed: " << parsed << "  keep layout: " << command.getKeepLayout()
            << "  folder: " << command.getFolder() << "  output: " << command.getOutputFolder() << "\n";
  return 0;
}
#endif
