#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/check/Checker.h"
#include "tools/check/Loudness.h"
#include "tools/check/Normalise.h"

namespace check {

// A whole content folder OUT made from the one a check reads, that checks and runs as it does: its
// clips matched in loudness, the catalogues and every other file they name copied beside them,
// and the packs the check read in OUT/packs/, with their clips matched too. The app's own files
// stay out of it, as the app finds them among its resources. Nothing else of the folder is copied.
class NormalisedContent {
public:
    // `trimLead`: the silent leads the check warns of are cut from the clips (normaliseClip).
    NormalisedContent(std::string out, LoudnessTarget target, bool trimLead = false);
    ~NormalisedContent();
    NormalisedContent(const NormalisedContent&) = delete;
    NormalisedContent& operator=(const NormalisedContent&) = delete;

    // The check's hook: writes the clip matched where OUT has it (the clip of a pack waits aside to
    // be packed), or the clip as it is when it is on target already. `source` carries the clip's
    // bytes. Nothing, with `why` empty, for a clip of the app's own; nothing with `why` when the
    // clip is silent or cannot be matched, and then complete() copies it as it is.
    std::optional<Normalisation> match(const FileSource& source, std::string& why);
    // Where the matched clip goes, for a person.
    std::string destination(const FileSource& source) const;

    // Once the check is done: copies the catalogues and what they name that is not written yet
    // from `directory`, and writes the packs. False when something could not be, each in `failures`.
    bool complete(const CheckReport& report, const std::string& directory, std::vector<std::string>& failures);

private:
    bool writePack(const PackUse& pack, std::string& why) const;

    std::string m_out;
    LoudnessTarget m_target;
    bool m_trimLead;
    std::string m_staging;  // the matched clips of packs, by pack; made when first needed
    std::set<std::pair<std::string, std::string>> m_matched;  // (pack or "", name)
};

}  // namespace check
