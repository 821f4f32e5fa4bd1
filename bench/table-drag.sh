# Benchmark part of scripts/bench.sh: see bench/table.sh.
part=table-drag
. "$(dirname "$0")/table.sh"
part_drag
echo "PASS $part"
