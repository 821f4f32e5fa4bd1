# e2e: the settings tab and the help window. Each part of settings.d runs after the steps here,
# with its own program start, and says "ok <part>" when all its checks held.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL settings: $*"; exit 1; }

for script in "$(dirname "$0")"/settings.d/*.sh; do
  part=$(basename "$script" .sh)
  said=$(bash "$script")
  echo "$said" | grep '^FAIL' && exit 1
  echo "$said" | grep -qx "ok $part" || fail "$part gave no verdict"
done
echo "PASS settings"
