// File names between Quib and the host. Quib's texts, file names included, are GB2312; host
// file names are UTF-8. A name is converted once, where it meets the file system: hostName on
// the way to an open, a listing or a create, quibName on the way back from a listing or the
// current directory.
#pragma once
#include <string>
#include <string_view>

// The UTF-8 form of a GB2312 name: each GB2312 pair becomes its character; every other byte
// stays as it is. A path that does not exist in that form but does exist byte for byte (a host
// name with characters that GB2312 lacks, kept raw by quibName) is given back unchanged.
std::string hostName(std::string_view quibPath);

// The GB2312 form of a UTF-8 host name: characters that GB2312 holds become their pairs; others,
// and bytes that are no UTF-8, stay as they are.
std::string quibName(std::string_view hostPath);

// The current directory in Quib's form ("/" when the host cannot say).
std::string quibCurrentDirectory();

// hostName without the look at what exists: for a part of a path (a name typed in a dialog).
std::string hostNameText(std::string_view quibText);

// A name typed in a dialog, a DOS path (case-blind, "\" and "X:\" through the drive, a relative
// one from quibFolder, the folder listed), as the host path it names, in Quib's form; empty when
// it is too long for a host path.
std::string typedPathIn(const std::string& quibFolder, const std::string& typed);
