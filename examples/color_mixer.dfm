object MixerForm: TMixerForm
  Width = 330
  Height = 200
  Caption = 'Colour mixer'
  Position = poScreenCenter
  object RedBar: TVexoTrackBar
    Left = 8
    Top = 8
    Width = 220
    Height = 40
    Hint = 'Red channel'
    Max = 255
    TickInterval = 32
    LargeChange = 32
    Position = 255
    TickColor = $000000C0
    TabOrder = 0
    OnChange = ChannelChange
  end
  object GreenBar: TVexoTrackBar
    Left = 8
    Top = 56
    Width = 220
    Height = 40
    Hint = 'Green channel'
    Max = 255
    TickInterval = 32
    LargeChange = 32
    Position = 128
    TickColor = $0000A000
    TabOrder = 1
    OnChange = ChannelChange
  end
  object BlueBar: TVexoTrackBar
    Left = 8
    Top = 104
    Width = 220
    Height = 40
    Hint = 'Blue channel'
    Max = 255
    TickInterval = 32
    LargeChange = 32
    TickColor = $00C00000
    TabOrder = 2
    OnChange = ChannelChange
  end
  object Swatch: TPanel
    Left = 240
    Top = 12
    Width = 72
    Height = 128
    BevelOuter = bvLowered
    Color = $000080FF
  end
  object ValueLabel: TLabel
    Left = 12
    Top = 150
    Width = 220
    Height = 16
  end
end
