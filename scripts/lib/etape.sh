# Sourced by each test stage: every check says "PASSED: what" or
# "FAILED: what" on a line of its own, a failure never ends the stage, and
# the stage's last line counts them ("NAME: N passed, N failed").
# The stages run without `set -e`, so no failing command can end one
# silently: a stage only stops early through etape_abandonne, which says why.
#   etape_debut NAME            names the stage
#   reussit WHAT / echoue WHAT  one check's result
#   verifie WHAT CMD...         runs CMD; its status is the check's result
#   requiert CMD PACKAGE        fails (and ends) the stage when CMD is missing
#   etape_compte FILE           adds the PASSED/FAILED lines a tool printed
#   etape_abandonne WHY         FAILED, then the last line; exits 1
#   etape_fin                   the last line; status 1 when a check failed
ETAPE_NOM=stage
ETAPE_REUSSIS=0
ETAPE_ECHECS=0

etape_debut() { ETAPE_NOM=$1; ETAPE_REUSSIS=0; ETAPE_ECHECS=0; }

reussit() { echo "PASSED: $*"; ETAPE_REUSSIS=$((ETAPE_REUSSIS + 1)); }

echoue() { echo "FAILED: $*"; ETAPE_ECHECS=$((ETAPE_ECHECS + 1)); }

verifie() {
  local quoi=$1
  shift
  if "$@"; then reussit "$quoi"; else echoue "$quoi"; fi
}

etape_compte() {
  local r e
  r=$(grep -c '^PASSED: ' "$1")
  e=$(grep -c '^FAILED: ' "$1")
  ETAPE_REUSSIS=$((ETAPE_REUSSIS + r))
  ETAPE_ECHECS=$((ETAPE_ECHECS + e))
}

etape_fin() {
  echo "$ETAPE_NOM: $ETAPE_REUSSIS passed, $ETAPE_ECHECS failed"
  [ "$ETAPE_ECHECS" -eq 0 ]
}

etape_abandonne() {
  echoue "$*"
  etape_fin
  exit 1
}

# A tool that is missing fails the stage with the package to install: a stage
# never passes by skipping what it cannot run.
requiert() {
  command -v "$1" >/dev/null 2>&1 || etape_abandonne "$1 is missing: install the Debian package $2 (scripts/install-deps.sh)"
}
