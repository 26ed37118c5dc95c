#pragma once
// The layout names the fonts of the classroom machines it was made for. Map them to metric twins
// that are installed here; documents keep the original names.
namespace fonts {
void installSubstitutions();
}
