# Numbers the identifiers melorama.rc names, so that each control is written
# by hand in one place only (its dialog); its kind comes from ListeFenetres.
#   cmake -DRC=melorama.rc -DSORTIE=DIR -P NumeroteControles.cmake
# writes DIR/Ressources.h (IDD_<window> from 100, IDM_<window> from 200,
# IDC_<window>_<control> from 1000, in the .rc's order) and DIR/ControlesRc.h,
# the (window, control, identifier) table. IDC_<window>_<name>_<n> is the
# element <name>(<n>) of a control array.
cmake_minimum_required(VERSION 3.25)
file(READ "${RC}" texte)
# Strings and comments name no identifier (a comment may hold a quote, a
# string "//"): the leftmost of the two goes first.
string(REGEX REPLACE "(\"([^\"]|\"\")*\"|//[^\n]*)" " " texte "${texte}")
string(REGEX MATCHALL "(^|[^A-Za-z0-9_])ID[CDM]_[A-Za-z0-9_]+" symboles "${texte}")
list(TRANSFORM symboles REPLACE "^[^I]" "")

set(fenetres "")
foreach(s IN LISTS symboles)
  if(s MATCHES "^IDD_(.+)$")
    list(APPEND fenetres "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES fenetres)

set(suivant_D 100)
set(suivant_M 200)
set(suivant_C 1000)
set(vus "")
set(defines "")
set(dialogues "")
set(controles "")
foreach(s IN LISTS symboles)
  if(s STREQUAL "")
    continue()
  elseif(s IN_LIST vus)
    if(s MATCHES "^IDC_")
      message(FATAL_ERROR "${RC}: ${s} names two controls")
    endif()
    continue()  # the console's menu, named again by its dialog
  endif()
  list(APPEND vus "${s}")
  string(SUBSTRING "${s}" 2 1 genre)
  string(SUBSTRING "${s}" 4 -1 nom)
  if(genre STREQUAL "C")
    string(FIND "${nom}" "_" coupure)
    if(coupure GREATER 0)
      string(SUBSTRING "${nom}" 0 ${coupure} fenetre)
      math(EXPR coupure "${coupure} + 1")
      string(SUBSTRING "${nom}" ${coupure} -1 controle)
    else()
      set(fenetre "")
    endif()
    if(NOT fenetre IN_LIST fenetres OR controle STREQUAL "")
      message(FATAL_ERROR "${RC}: ${s} is no IDC_<window>_<control> of a dialog IDD_<window>")
    endif()
    string(REGEX REPLACE "_([0-9]+)$" "(\\1)" controle "${controle}")
    string(APPEND controles "    {\"${fenetre}\", \"${controle}\", ${s}},\n")
  elseif(genre STREQUAL "M" AND NOT nom IN_LIST fenetres)
    message(FATAL_ERROR "${RC}: ${s} is the menu of no dialog")
  elseif(genre STREQUAL "D")
    string(APPEND dialogues "    {\"${nom}\", \"\", ${s}},\n")
  endif()
  string(APPEND defines "#define ${s} ${suivant_${genre}}\n")
  math(EXPR suivant_${genre} "${suivant_${genre}} + 1")
endforeach()

set(entete "// Generated from melorama.rc by NumeroteControles.cmake: edit the .rc.\n#pragma once\n")
file(WRITE "${SORTIE}/Ressources.h.tmp" "${entete}${defines}")
file(WRITE "${SORTIE}/ControlesRc.h.tmp"
     "${entete}#include \"Ressources.h\"\n#include \"desktop/win32/TableControles.h\"\n\n"
     "namespace melo::bureau {\n\n"
     "inline constexpr ControleRc kDialoguesRc[] = {\n${dialogues}};\n\n"
     "inline constexpr ControleRc kControlesRc[] = {\n${controles}};\n\n"
     "}  // namespace melo::bureau\n")
# Unchanged numbers rebuild nothing.
foreach(f Ressources.h ControlesRc.h)
  file(COPY_FILE "${SORTIE}/${f}.tmp" "${SORTIE}/${f}" ONLY_IF_DIFFERENT)
  file(REMOVE "${SORTIE}/${f}.tmp")
endforeach()
