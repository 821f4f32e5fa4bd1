# Benchmark part of scripts/bench.sh: see bench/table.sh.
part=table-snapshot
. "$(dirname "$0")/table.sh"
part_snapshot
echo "PASS $part"
