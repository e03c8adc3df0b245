# Shared by the probe checks: source it after `set -euo pipefail`.

# expect_same EXPECTED ACTUAL MESSAGE: fails with MESSAGE and the difference when the two
# files are not byte for byte the same.
expect_same() {
  if ! cmp -s "$1" "$2"; then
    echo "$3"
    diff "$1" "$2" || true
    exit 1
  fi
}
