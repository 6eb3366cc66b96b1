// annotateCommand.cpp: the options of the annotation run.
//
// Module Operations: "--keep-layout" asks for copies that keep the original
//   bytes; "--recursive" for the subfolders' sources too; "--output <dir>"
//   names the folder that receives the copies and the scripts in place of
//   ../Quillbrook; "--jobs=<n>" the number of files annotated at a time;
//   "--extensions=<list>" and "--headers=<list>" the kinds of source copied.
//   Any other word that begins with "--" before the folders is a bad option,
//   and so is an option among the folders. Subfolders and several folders
//   need copies that keep the layout: the other copies include the runtime
//   through "../Helper/", which holds only beside a flat output folder.
// Build Process: part of the stylewarden_shell library.
// Language: C++17   Platform: Linux, Windows   Application: Stylewarden

#include "annotateCommand.h"

#include "jobCount.h"

annotateCommand::annotateCommand() : error(), request() {}

bool annotateCommand::parse(int argc, char* argv[]) {
  if (argc < 4 || std::string(argv[1]) != "-Annotate")
    return false;
  const int last = argc - 1;
  for (int i = readOptions(argc, argv); i < last && error.empty(); ++i) {
    const std::string folder = argv[i];
    if (folder.compare(0, 2, "--") == 0)
      error = "stylewarden: -Annotate takes its options before the folders: " + folder;
    request.folders.push_back(folder);
  }
  request.folders.push_back(argv[last]);
  if (error.empty())
    checkForm();
  return true;
}

// The options before the folders; the index of the first folder.
int annotateCommand::readOptions(int argc, char* argv[]) {
  const int last = argc - 1;
  int i = 2;
  for (; i < last && error.empty(); ++i) {
    const std::string option = argv[i];
    if (option.compare(0, 2, "--") != 0)
      break;
    if (option == "--keep-layout")
      request.keepLayout = true;
    else if (option == "--recursive")
      request.recursive = true;
    else if (option == "--output" && i + 1 < last && argv[i + 1][0] != '\0')
      request.outputFolder = argv[++i];
    else if (option == "--output")
      error = "stylewarden: --output needs a folder before the folder to annotate";
    else if (option.compare(0, 7, "--jobs=") == 0)
      readJobs(option.substr(7));
    else if (option.compare(0, 13, "--extensions=") == 0 || option.compare(0, 10, "--headers=") == 0)
      readExtensions(option);
    else
      error = "stylewarden: unknown option for -Annotate: " + option;
  }
  return i;
}

void annotateCommand::readJobs(const std::string& count) {
  if (!readJobCount(count, request.jobs))
    error = jobCountComplaint(count);
}

void annotateCommand::readExtensions(const std::string& option) {
  const std::size_t equals = option.find('=');
  std::vector<std::string> extensions;
  if (!SourceKinds::readList(option.substr(equals + 1), extensions))
    error =
        "stylewarden: " + option.substr(0, equals) + " needs extensions such as cc,cxx: " + option.substr(equals + 1);
  else if (option[2] == 'e')
    request.kinds.setImplementationExtensions(extensions);
  else
    request.kinds.setHeaderExtensions(extensions);
}

void annotateCommand::checkForm() {
  if (request.keepLayout)
    return;
  if (request.recursive)
    error = "stylewarden: --recursive needs --keep-layout";
  else if (request.folders.size() > 1)
    error = "stylewarden: several folders need --keep-layout";
}

const std::string& annotateCommand::getError() const { return error; }

const annotationRequest& annotateCommand::getRequest() const { return request; }

#ifdef TEST_ANNOTATECOMMAND
#include <iostream>

// What "-Annotate --keep-layout --recursive src include" asks for.
int main() {
  char program[] = "stylewarden";
  char annotateSwitch[] = "-Annotate";
  char keep[] = "--keep-layout";
  char recursive[] = "--recursive";
  char source[] = "src";
  char include[] = "include";
  char* arguments[] = { program, annotateSwitch, keep, recursive, source, include };
  annotateCommand command;
  const bool parsed = command.parse(6, arguments);
  const annotationRequest& request = command.getRequest();
  std::cout << "\n  parsed: " << parsed << "  keep layout: " << request.keepLayout << "  recursive: "
            << request.recursive << "  folders: " << request.folders.size() << "  output: " << request.outputFolder
            << "\n";
  return 0;
}
#endif
